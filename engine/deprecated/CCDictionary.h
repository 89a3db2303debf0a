#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/CCRef.h"
#include "deprecated/CCArray.h"
#include "deprecated/CCString.h"

namespace cocos2d {

// One entry of a __Dictionary: its key and the object it retains.
class DictElement {
 public:
  DictElement(std::string key, Ref* object) : _strKey(std::move(key)), _object(object) {}
  const char* getStrKey() const { return _strKey.c_str(); }
  const std::string& getKey() const { return _strKey; }
  Ref* getObject() const { return _object; }

 private:
  std::string _strKey;
  Ref* _object;
};

// A reference-counted map from text keys to objects, kept in the order the keys were set.
// Property lists read into one hold a __Dictionary for each <dict>, a __Array for each <array> and
// a __String for every other value: the value's Value::asString (so <real>1.5</real> reads as
// "1.5000000000000000" and <true/> as "true").
class __Dictionary : public Ref {
 public:
  __Dictionary() = default;
  ~__Dictionary() override;

  // Autoreleased.
  static __Dictionary* create();
  // The file's top dictionary, autoreleased; empty when the file cannot be read.
  static __Dictionary* createWithContentsOfFile(const char* filename);
  // The same, not autoreleased: the caller owns it and must release() it.
  static __Dictionary* createWithContentsOfFileThreadSafe(const char* filename);

  unsigned int count() const { return static_cast<unsigned int>(_elements.size()); }
  // An autoreleased array of the keys as __String, in order (empty for an empty dictionary).
  __Array* allKeys() const;
  // nullptr when the key is absent.
  Ref* objectForKey(const std::string& key) const;
  // The __String under the key; an empty (autoreleased) one when the key is absent or holds
  // another kind of object.
  const __String* valueForKey(const std::string& key) const;

  // Retains the object; setting an existing key moves it to the end. Null is ignored.
  void setObject(Ref* object, const std::string& key);
  void removeObjectForKey(const std::string& key);
  void removeAllObjects();

  // The entries in order, for CCDICT_FOREACH; not to be changed while visited.
  const std::vector<std::unique_ptr<DictElement>>& elements() const { return _elements; }

 private:
  std::vector<std::unique_ptr<DictElement>> _elements;
  std::unordered_map<std::string, DictElement*> _index;
};

}  // namespace cocos2d

// Visits each entry of a dictionary (which may be null) in order; __element__ is a DictElement*
// declared before.
#define CCDICT_FOREACH(__dict__, __element__)                                  \
  if (const cocos2d::__Dictionary* cc_dict_##__element__ = (__dict__))         \
    for (auto cc_it_##__element__ = cc_dict_##__element__->elements().begin(); \
         cc_it_##__element__ != cc_dict_##__element__->elements().end() &&     \
         ((__element__) = cc_it_##__element__->get(), true);                   \
         ++cc_it_##__element__)
