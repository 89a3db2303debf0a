/*
 * Loads a whole bank file into memory, cuts out the byte range asked for and hands it to
 * BankImage::read; the CkBank holds the parsed image through a shared pointer that sounds made
 * from it also hold.
 */
#include "audiokit/CkBank.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audiokit/BankImage.h"
#include "audiokit/KitLog.h"
#include "audiokit/ResourceFile.h"

CkBank* CkBank::newBank(const char* path, CkPathType pathType, int offset, int length) {
  const std::string file = audiokit::resolvePath(path, pathType);
  if (file.empty()) return nullptr;
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.eof() && in.fail()) {
    audiokit::kitLog("%s: cannot be read", file.c_str());
    return nullptr;
  }
  if (offset < 0 || length < 0 || std::size_t(offset) > bytes.size()) {
    audiokit::kitLog("%s: no bank at offset %d", file.c_str(), offset);
    return nullptr;
  }
  std::size_t size = bytes.size() - std::size_t(offset);
  // Length 0, or one past the file's end, means the rest: a 1000-byte file at offset 100 with
  // length 2000 gives 900 bytes.
  if (length > 0 && std::size_t(length) < size) size = std::size_t(length);
  auto image = audiokit::BankImage::read(bytes.data() + offset, size, file.c_str());
  return image ? new CkBank(std::move(image)) : nullptr;
}

void CkBank::destroy() { delete this; }
