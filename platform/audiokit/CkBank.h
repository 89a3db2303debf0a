#pragma once

#include <memory>

#include "audiokit/CkPathType.h"

namespace audiokit {
class BankImage;
}

// A sound bank, loaded whole when it is made. Sounds made from it keep its data alive after destroy.
class CkBank {
 public:
  // The bank in `path` (`offset` bytes in, `length` bytes long, 0 for the rest of the file), or null,
  // with a log line, when the file is missing or refused.
  static CkBank* newBank(const char* path, CkPathType pathType = kCkPathType_Resource, int offset = 0,
                         int length = 0);
  void destroy();

  const std::shared_ptr<const audiokit::BankImage>& image() const { return image_; }

 private:
  explicit CkBank(std::shared_ptr<const audiokit::BankImage> image) : image_(std::move(image)) {}
  ~CkBank() = default;

  std::shared_ptr<const audiokit::BankImage> image_;
};
