// Builds the sample resource set: make-sample <sample sources> <output folder>.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "SampleData.h"
#include "SampleLayouts.h"
#include "SampleScenes.h"
#include "Tour.h"
#include "support/csb/ServiceLayouts.h"

namespace fs = std::filesystem;

// Returns 2 for wrong usage, 1 when any step fails, and 0 once every file is written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make-sample <sample sources> <output folder>\n");
    return 2;
  }
  const fs::path sources = argv[1];
  const fs::path res = argv[2];
  std::error_code ec;
  // A filesystem call given ec clears it on success, so the check below sees the copy's result, or
  // the last create's result when sources is not a folder.
  fs::create_directories(res / "tala", ec);
  fs::create_directories(res / "fonts", ec);
  // Merges the sources folder into the output recursively, overwriting files of the same name.
  if (fs::is_directory(sources)) fs::copy(sources, res, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) {
    std::fprintf(stderr, "copying %s: %s\n", sources.c_str(), ec.message().c_str());
    return 1;
  }
  const auto archive = sample::sceneArchive();
  std::ofstream(res / "tala/Default.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
  fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", res / "fonts/DejaVuSans.ttf",
                fs::copy_options::overwrite_existing, ec);
  if (ec) {
    std::fprintf(stderr, "DejaVuSans.ttf: %s\n", ec.message().c_str());
    return 1;
  }
  std::ofstream tour(res / "tour.txt", std::ios::binary);
  // The writers run in order and short-circuit, so the first failure skips the rest and produces
  // one common message.
  if (!(tour << sample::tour::text()) || !sample::writeLayouts(res.string()) ||
      !csbsupport::writeServiceLayouts(res.string()) || !sample::writeSounds(res.string()) ||
      !sample::writeMessages(res.string()) || !sample::writePlayConfig(res.string())) {
    std::fprintf(stderr, "sample files not written\n");
    return 1;
  }
  return 0;
}
