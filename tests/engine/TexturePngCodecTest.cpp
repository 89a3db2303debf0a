/*
 * Checks the engine's PNG codec, `png::decode` and `png::encodeToFile`, against files that
 * libpng's writer builds in memory. `makePng` can produce any colour type and bit depth, and the
 * helper `crc32` lets one test patch a header while keeping it valid. `decodeOk` wraps `decode`
 * for inputs that must succeed. Every decoded image must come out as 8-bit RGBA with a `hasAlpha`
 * flag. Broken inputs must fail with a reason and no pixels.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/CCPngCodec.h"

namespace {

namespace png = cocos2d::png;
using Bytes = std::vector<unsigned char>;

// Writes a PNG of any colour type into memory; `rows` holds the packed sample bytes of each row.
Bytes makePng(int width, int height, int colorType, int bitDepth, const std::vector<Bytes>& rows,
              const std::vector<png_color>& palette = {}, const Bytes& trns = {}) {
  Bytes out;
  png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(p);
  // The captureless lambda converts to libpng's write callback and appends each block to `out`
  // through the io pointer. No flush callback is given.
  png_set_write_fn(
      p, &out,
      [](png_structp s, png_bytep data, png_size_t n) {
        auto* o = static_cast<Bytes*>(png_get_io_ptr(s));
        o->insert(o->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(p, info, width, height, bitDepth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // PLTE is written only for palette images, and tRNS gives one alpha value per palette index.
  if (!palette.empty()) png_set_PLTE(p, info, palette.data(), int(palette.size()));
  if (!trns.empty()) png_set_tRNS(p, info, trns.data(), int(trns.size()), nullptr);
  png_write_info(p, info);
  // The caller must pass exactly `height` rows, each packed to `bitDepth`.
  for (const Bytes& row : rows) png_write_row(p, row.data());
  png_write_end(p, nullptr);
  png_destroy_write_struct(&p, &info);
  return out;
}

// Bitwise reflected CRC-32 with polynomial 0xEDB88320, the checksum PNG chunks carry. `0u - (crc &
// 1u)` is all ones only when the low bit is set, so the polynomial is XORed in only then.
std::uint32_t crc32(const unsigned char* data, std::size_t length) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

png::Decoded decodeOk(const Bytes& file) {
  png::Decoded out;
  std::string error;
  // EXPECT rather than ASSERT lets a failing case report and go on. `decode`'s error text is
  // printed on failure.
  EXPECT_TRUE(png::decode(file.data(), file.size(), out, error)) << error;
  return out;
}

struct ColourTypeCase {
  const char* name;
  Bytes file;
  bool hasAlpha;
  Bytes expected;  // two pixels, RGBA
};

TEST(TexturePngCodecTest, EveryColourTypeBecomesRgba8) {
  const std::vector<png_color> palette = {{10, 20, 30}, {200, 100, 50}};
  // Worked: `gray1` byte 0x40 holds the bits 0 then 1, giving black and then white. `rgb16` keeps
  // the high byte of each big-endian sample, for example 0x1234 becomes 0x12 and 0x0100 becomes 1.
  // Palette row {1, 0} picks entry 1 and then entry 0, and tRNS {0, 128} gives them alpha 128 and
  // 0. Samples without alpha get 255.
  const std::vector<ColourTypeCase> cases = {
      {"rgba8",
       makePng(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {{1, 2, 3, 4, 250, 251, 252, 253}}),
       true,
       {1, 2, 3, 4, 250, 251, 252, 253}},
      {"rgb8",
       makePng(2, 1, PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3, 4, 5, 6}}),
       false,
       {1, 2, 3, 255, 4, 5, 6, 255}},
      {"gray8", makePng(2, 1, PNG_COLOR_TYPE_GRAY, 8, {{7, 200}}), false, {7, 7, 7, 255, 200, 200, 200, 255}},
      {"gray-alpha8",
       makePng(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{7, 9, 200, 0}}),
       true,
       {7, 7, 7, 9, 200, 200, 200, 0}},
      {"gray1", makePng(2, 1, PNG_COLOR_TYPE_GRAY, 1, {{0x40}}), false, {0, 0, 0, 255, 255, 255, 255, 255}},
      {"rgb16",
       makePng(2, 1, PNG_COLOR_TYPE_RGB, 16, {{0x12, 0x34, 0, 0, 0xff, 0xff, 1, 0, 2, 0, 3, 0}}),
       false,
       {0x12, 0, 0xff, 255, 1, 2, 3, 255}},
      {"palette",
       makePng(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {{1, 0}}, palette),
       false,
       {200, 100, 50, 255, 10, 20, 30, 255}},
      {"palette-trns",
       makePng(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {{1, 0}}, palette, {0, 128}),
       true,
       {200, 100, 50, 128, 10, 20, 30, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    png::Decoded d = decodeOk(c.file);
    EXPECT_EQ(d.width, 2);
    EXPECT_EQ(d.height, 1);
    EXPECT_EQ(d.hasAlpha, c.hasAlpha);
    EXPECT_EQ(d.pixels, c.expected);
  }
}

TEST(TexturePngCodecTest, RowsAreTopDownAndRoundTripThroughAFile) {
  const Bytes rgba = {255, 0, 0,   255, 0, 255, 0, 128,  // top row
                      0,   0, 255, 0,   9, 8,   7, 6};   // bottom row
  const std::string path = (std::filesystem::temp_directory_path() / ("png_codec_roundtrip." + std::to_string(::getpid()) + ".png")).string();
  std::string error;
  ASSERT_TRUE(png::encodeToFile(path, rgba.data(), 2, 2, 4, error)) << error;
  std::ifstream in(path, std::ios::binary);
  Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  png::Decoded d = decodeOk(file);
  EXPECT_EQ(d.width, 2);
  EXPECT_EQ(d.height, 2);
  EXPECT_TRUE(d.hasAlpha);
  // The buffer comes back in the order it was encoded, so its first row is the image's top.
  EXPECT_EQ(d.pixels, rgba);

  const Bytes rgb = {1, 2, 3, 4, 5, 6};
  // Three channels at width 1 and height 2. Decoding adds alpha 255 and reports no alpha.
  ASSERT_TRUE(png::encodeToFile(path, rgb.data(), 1, 2, 3, error)) << error;
  std::ifstream in2(path, std::ios::binary);
  Bytes file2((std::istreambuf_iterator<char>(in2)), std::istreambuf_iterator<char>());
  d = decodeOk(file2);
  EXPECT_FALSE(d.hasAlpha);
  EXPECT_EQ(d.pixels, (Bytes{1, 2, 3, 255, 4, 5, 6, 255}));
  // An ASSERT failure above returns before this, so the file stays behind in that case.
  std::remove(path.c_str());
}

TEST(TexturePngCodecTest, BrokenFilesFailWithAReason) {
  const Bytes good = makePng(4, 4, PNG_COLOR_TYPE_RGB, 8, std::vector<Bytes>(4, Bytes(12, 77)));
  Bytes huge = makePng(1, 1, PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3}});
  // Patch the IHDR width to 100000 and fix its CRC so only the size is wrong.
  huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
  // The CRC covers the chunk type and the 13 IHDR data bytes: 17 bytes starting at offset 12,
  // after the 8-byte signature and 4-byte length. It is stored big-endian at offsets 29 to 32.
  const png_uint_32 crc = crc32(&huge[12], 17);
  huge[29] = png_byte(crc >> 24), huge[30] = png_byte(crc >> 16), huge[31] = png_byte(crc >> 8),
  huge[32] = png_byte(crc);
  Bytes badCrc = good;
  // Byte 20 is the first byte of the IHDR height. It is changed without fixing the CRC.
  badCrc[20] ^= 0xff;

  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"not a png", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
      {"signature only", Bytes(good.begin(), good.begin() + 8)},
      {"truncated header", Bytes(good.begin(), good.begin() + 20)},
      {"truncated data", Bytes(good.begin(), good.end() - 20)},
      {"absurd width", huge},
      {"bad header crc", badCrc},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh `out` each time shows that a failure leaves no partial pixels.
    png::Decoded out;
    std::string error;
    EXPECT_FALSE(png::decode(c.file.data(), c.file.size(), out, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(out.pixels.empty());
  }
}

TEST(TexturePngCodecTest, UnwritablePathFails) {
  const Bytes rgba(4, 0);
  std::string error;
  // The parent directory does not exist, so the file cannot be opened.
  EXPECT_FALSE(png::encodeToFile("/nonexistent-dir/x.png", rgba.data(), 1, 1, 4, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
