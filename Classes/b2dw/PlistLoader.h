#pragma once

namespace cocos2d {
class __Dictionary;
}

namespace b2dw {

// A body property list read once, for scripts that give the same outlines to many bodies: the script
// raw pointer type "B2dw.PlistLoader".
class PlistLoader {
public:
  // A file that cannot be read gives an empty list.
  static PlistLoader* New(const char* path);
  static void Delete(PlistLoader* loader);

  PlistLoader(const PlistLoader&) = delete;
  PlistLoader& operator=(const PlistLoader&) = delete;

  // Whether the list has a body of that name.
  bool isLayerExist(const char* name) const;
  const cocos2d::__Dictionary& dictionary() const { return *dictionary_; }

private:
  explicit PlistLoader(const char* path);
  ~PlistLoader();

  cocos2d::__Dictionary* dictionary_;  // retained
};

}  // namespace b2dw
