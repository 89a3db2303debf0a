// The end-to-end runs rely on the program not hiding a failure: a scene archive that does not link, or a
// script error at run time, ends the run with the report on the error output and a non-zero exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/archive/ArchiveWriter.h"
#include "support/archive/SceneArchive.h"
#include "support/archive/Script.h"
#include "support/files/TempDir.h"
#include "support/program/GameRun.h"

namespace {

namespace fs = std::filesystem;

// "Scn.Logo.Scene" whose update calls a native that no root registers.
std::vector<std::uint8_t> unlinkedArchive() {
  talatest::ModuleDef module;
  module.addClass("Scn.Logo.Scene").field("count", "int");
  talatest::ConstantPool pool(module.constants);
  talatest::Script create(module, pool);
  create.code.opBx(talavm::kOpNew, 0, static_cast<std::uint16_t>(module.importName("Scn.Logo.Scene")));
  create.ret();
  module.classes[0].function("Scn.Logo.Scene Create()", talatest::kExport | talatest::kHasResult, create.code.code(), 1);
  talatest::Script update(module, pool);
  update.call(2, "Scn.Missing", "void touch()");
  update.ret();
  module.classes[0].function("void update(float)", talatest::kExport, update.code.code(), 4);
  return talatest::archiveOf({module});
}

TEST(RunFailureTest, AnUnlinkedArchiveOrAScriptErrorEndsTheRunWithItsReport) {
  const fs::path dir = talatest::makeTempDir("e2e-fail");
  const struct {
    const char* what;
    std::vector<std::uint8_t> archive;
    const char* message;
  } cases[] = {
      {"unresolved native", unlinkedArchive(), "Unresolved symbol: "},
      {"error at run time", talatest::sceneArchive({{.name = "Logo", .failInUpdate = true}}), "update(float)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path res = dir / "res";
    fs::remove_all(res);
    fs::copy(TALA_SAMPLE_DIR, res, fs::copy_options::recursive);
    std::ofstream(res / "tala/Default.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(c.archive.data()), static_cast<std::streamsize>(c.archive.size()));
    const talatest::GameRun r =
        talatest::runGame(TALA_GAME_PROGRAM, dir, {"--resources", res.string(), "--headless", "--frames", "30"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.frameOf("application end"), -1);
  }
  fs::remove_all(dir);
}

}  // namespace
