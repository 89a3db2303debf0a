/*
 * Wraps libpng to decode in-memory PNG bytes into 8-bit RGBA, and to encode RGB or RGBA buffers to
 * a file. libpng reports failures by calling onError, which copies the message into an ErrorSink
 * and longjmps back to the setjmp in readImage or writeImage, which then return false. decode and
 * encodeToFile then free the libpng structures and pass the message on; when writing, they also
 * delete the half-written file. The vectors that libpng calls need are created in those outer
 * functions, so the jump skips no destructor.
 */
#include "platform/CCPngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace cocos2d::png {
namespace {

// libpng reports errors by longjmp back to the setjmp in the caller; the message is kept here.
struct ErrorSink {
  // Messages longer than 255 characters are truncated by snprintf.
  char message[256] = "";
};

void onError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", message);
  // Does not return; control resumes at the caller's setjmp with a nonzero value.
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

struct ReadCursor {
  const unsigned char* data;
  std::size_t length;
  std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
  // offset never passes length, so the subtraction cannot wrap. A request beyond the end raises a
  // libpng error instead of reading past the buffer.
  if (count > cursor->length - cursor->offset) png_error(png, "unexpected end of data");
  std::memcpy(out, cursor->data + cursor->offset, count);
  cursor->offset += count;
}

// Reads the whole image. Holds nothing with a destructor of its own, so libpng's longjmp can leave it.
bool readImage(png_structp png, png_infop info, ReadCursor* cursor, Decoded& out,
               std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  // An image wider or taller than kMaxSide makes png_read_info fail through onError.
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_read_fn(png, cursor, readFromMemory);
  png_read_info(png, info);

  const png_byte colorType = png_get_color_type(png, info);
  const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // Read before the transforms below, which turn every image into RGBA.
  out.hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns;
  png_set_strip_16(png);
  png_set_packing(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (hasTrns) png_set_tRNS_to_alpha(png);
  // Opaque images get an alpha byte of 0xFF after each RGB triple, so every layout ends as four
  // bytes per pixel.
  if (!out.hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  // After the transforms, a 100-pixel row must be 400 bytes; any other layout is refused.
  if (rowBytes != std::size_t(width) * 4) png_error(png, "unsupported pixel layout");
  out.width = int(width);
  out.height = int(height);
  out.pixels.resize(rowBytes * height);
  rows.resize(height);
  // The row pointers point into out.pixels, so libpng decodes straight into the result, top row
  // first.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.pixels.data() + y * rowBytes;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

// Writes the whole image; like readImage, safe to leave by longjmp.
bool writeImage(png_structp png, png_infop info, FILE* file, const unsigned char* pixels, int width,
                int height, int channels, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t rowBytes = std::size_t(width) * std::size_t(channels);
  for (int y = 0; y < height; ++y)
    rows[std::size_t(y)] = const_cast<png_bytep>(pixels + std::size_t(y) * rowBytes);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool isPng(const unsigned char* data, std::size_t length) {
  // Compares the 8-byte PNG signature; null or shorter input is not a PNG.
  return data && length >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool decode(const unsigned char* data, std::size_t length, Decoded& out, std::string& error) {
  out = Decoded();
  if (!isPng(data, length)) {
    error = "not a PNG file";
    return false;
  }
  ErrorSink sink;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  ReadCursor cursor{data, length, 0};
  std::vector<png_bytep> rows;
  const bool ok = readImage(png, info, &cursor, out, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    // Drops any partly filled pixels, so a failed decode leaves an empty Decoded.
    out = Decoded();
    error = sink.message;
  }
  return ok;
}

bool encodeToFile(const std::string& path, const unsigned char* pixels, int width, int height, int channels,
                  std::string& error) {
  if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) {
    error = "nothing to write";
    return false;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot open " + path + " for writing";
    return false;
  }
  ErrorSink sink;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  bool ok = info && writeImage(png, info, file, pixels, width, height, channels, rows);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  // A failing fclose also counts as failure, since buffered bytes may not have reached the file.
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    // The file is deleted on any failure. The error is libpng's message, a generic message when
    // the failure came only from closing, or "out of memory" when the structures could not be
    // made.
    std::remove(path.c_str());
    error = info ? (sink.message[0] ? sink.message : "cannot finish writing " + path) : "out of memory";
  }
  return ok;
}

}  // namespace cocos2d::png
