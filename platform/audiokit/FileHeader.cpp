/*
 * Checks the 16-byte file header in order: the size and marker, bit 0 of the target word at 4, the
 * type word at 8 and the version at 12. The first failing check is logged and refuses the file.
 */
#include "audiokit/FileHeader.h"

#include <cstring>

#include "audiokit/ByteReader.h"
#include "audiokit/KitLog.h"

namespace audiokit {

bool checkFileHeader(const std::uint8_t* data, std::size_t size, FileType type, const char* what) {
  if (size < kFileHeaderSize || std::memcmp(data, "ckmk", 4) != 0) {
    kitLog("%s: not a sound file", what);
    return false;
  }
  if ((readU32(data + 4) & 1u) == 0) {
    kitLog("%s: not made for this platform", what);
    return false;
  }
  if (readU32(data + 8) != std::uint32_t(type)) {
    kitLog("%s: not a %s file", what, type == FileType::Bank ? "bank" : "stream");
    return false;
  }
  if (readU32(data + 12) != 2) {
    kitLog("%s: format version %u is not 2", what, unsigned(readU32(data + 12)));
    return false;
  }
  return true;
}

}  // namespace audiokit
