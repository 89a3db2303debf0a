#pragma once

#include <sys/types.h>

namespace cocos2d {

// A block of bytes owned on the malloc heap, as file reads and user defaults hand it out.
class Data {
 public:
  static const Data Null;

  Data() = default;
  Data(const Data& other);
  Data(Data&& other) noexcept;
  ~Data();
  Data& operator=(const Data& other);
  Data& operator=(Data&& other) noexcept;

  unsigned char* getBytes() const { return _bytes; }
  ssize_t getSize() const { return _size; }

  // Copies `size` bytes; a null or empty source leaves the data null.
  void copy(const unsigned char* bytes, ssize_t size);
  // Takes ownership of a malloc'ed buffer.
  void fastSet(unsigned char* bytes, ssize_t size);
  void clear();
  bool isNull() const { return _bytes == nullptr || _size == 0; }
  // Hands the buffer (malloc'ed) to the caller and leaves the data null.
  unsigned char* takeBuffer(ssize_t* size);

 private:
  unsigned char* _bytes = nullptr;
  ssize_t _size = 0;
};

}  // namespace cocos2d
