#pragma once

#include <cstddef>
#include <cstdint>

namespace audiokit {

enum class FileType : std::uint32_t { Stream = 0, Bank = 1 };

constexpr std::size_t kFileHeaderSize = 16;

// Marker "ckmk", target bit 0, the type asked for and version 2. Logs why a header is refused.
bool checkFileHeader(const std::uint8_t* data, std::size_t size, FileType type, const char* what);

}  // namespace audiokit
