/*
 * Checks how FileUtils normalises search paths, resolves and caches full paths, reports missing
 * files and reads whole files. Each test uses its own temporary folder and freshly made singletons
 * from FreshFileUtils. Tests lay out files with dir.write, point the default resource root inside
 * the folder, and compare results with exact strings. The last test covers Data's rules for
 * copying, moving and handing over buffers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FilesTempDir.h"
#include "base/CCData.h"
#include "platform/CCFileUtils.h"

using cocos2d::Data;
using files_test::TempDir;

namespace {

class FilesUtilsTest : public files_test::FreshFileUtils {
 protected:
  TempDir dir;
};

TEST_F(FilesUtilsTest, SearchPathsAreNormalisedUnderTheRoot) {
  // The root gains a trailing slash and becomes the only search path.
  files()->setDefaultResourceRootPath(dir.path() + "res");
  EXPECT_EQ(files()->getDefaultResourceRootPath(), dir.path() + "res/");
  EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{dir.path() + "res/"});

  // Relative entries go under the root with a trailing slash, absolute ones are kept as given, and
  // the empty entry stands for the root itself.
  files()->setSearchPaths({"hd", "/abs/dir/", ""});
  std::vector<std::string> expected{dir.path() + "res/hd/", "/abs/dir/", dir.path() + "res/"};
  EXPECT_EQ(files()->getSearchPaths(), expected);

  // The root is appended when no entry names it.
  files()->setSearchPaths({"a"});
  expected = {dir.path() + "res/a/", dir.path() + "res/"};
  EXPECT_EQ(files()->getSearchPaths(), expected);

  // true puts the path first. Without it the path is appended after the root, which stays where it
  // was.
  files()->addSearchPath("front", true);
  files()->addSearchPath("/back");
  expected = {dir.path() + "res/front/", dir.path() + "res/a/", dir.path() + "res/", "/back/"};
  EXPECT_EQ(files()->getSearchPaths(), expected);

  // A new root rebuilds the paths from the ones given.
  files()->setDefaultResourceRootPath(dir.path() + "other/");
  // Relative entries are re-based on the new root. The root, appended earlier only because no
  // entry named it, now comes last, after "/back/".
  expected = {dir.path() + "other/front/", dir.path() + "other/a/", "/back/", dir.path() + "other/"};
  EXPECT_EQ(files()->getSearchPaths(), expected);
}

TEST_F(FilesUtilsTest, FullPathTakesTheFirstSearchPathHoldingAFile) {
  dir.write("res/low/img/a.png", "low");
  dir.write("res/high/img/a.png", "high");
  dir.write("res/low/b.txt", "b");
  dir.write("res/root.txt", "root");
  std::filesystem::create_directories(dir.path() + "res/high/folder");
  files()->setDefaultResourceRootPath(dir.path() + "res");
  files()->setSearchPaths({"high", "low"});

  // high is searched before low. b.txt exists only in low, and root.txt is found through the root,
  // the last search path.
  EXPECT_EQ(files()->fullPathForFilename("img/a.png"), dir.path() + "res/high/img/a.png");
  EXPECT_EQ(files()->fullPathForFilename("b.txt"), dir.path() + "res/low/b.txt");
  EXPECT_EQ(files()->fullPathForFilename("root.txt"), dir.path() + "res/root.txt");
  EXPECT_EQ(files()->fullPathForFilename(""), "");
  EXPECT_EQ(files()->fullPathForFilename("folder"), "") << "a folder is not a file";
  EXPECT_EQ(files()->fullPathForFilename("/no/such/file"), "/no/such/file")
      << "absolute names are not checked";
}

TEST_F(FilesUtilsTest, FoundPathsAreCachedUntilTheSearchPathsAreSet) {
  dir.write("res/low/a.txt", "low");
  dir.write("res/high/a.txt", "high");
  files()->setDefaultResourceRootPath(dir.path() + "res");
  files()->setSearchPaths({"low"});
  ASSERT_EQ(files()->fullPathForFilename("a.txt"), dir.path() + "res/low/a.txt");

  // Adding a path leaves the found path cached. purgeCachedEntries forgets it, and setSearchPaths
  // does too, as the last check shows.
  files()->addSearchPath("high", true);
  EXPECT_EQ(files()->fullPathForFilename("a.txt"), dir.path() + "res/low/a.txt")
      << "adding a path keeps the cache";
  files()->purgeCachedEntries();
  EXPECT_EQ(files()->fullPathForFilename("a.txt"), dir.path() + "res/high/a.txt");

  std::filesystem::remove(dir.path() + "res/high/a.txt");
  // The cached path is returned even after its file is deleted.
  EXPECT_EQ(files()->fullPathForFilename("a.txt"), dir.path() + "res/high/a.txt")
      << "the cache is not re-checked";
  files()->setSearchPaths({"high", "low"});
  EXPECT_EQ(files()->fullPathForFilename("a.txt"), dir.path() + "res/low/a.txt");
}

TEST_F(FilesUtilsTest, MissingFileIsLoggedUnlessNoticesAreOff) {
  files()->setDefaultResourceRootPath(dir.path());
  testing::internal::CaptureStdout();
  EXPECT_FALSE(files()->isFileExist("missing.csb"));
  // The not-found notice goes to stdout and names the file.
  EXPECT_NE(testing::internal::GetCapturedStdout().find("missing.csb"), std::string::npos);

  files()->setPopupNotify(false);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(files()->isFileExist("missing.csb"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(files()->isPopupNotify());
}

TEST_F(FilesUtilsTest, IsFileExistForAbsoluteAndRelativeNames) {
  std::string file = dir.write("res/x/y.bin", "1");
  files()->setDefaultResourceRootPath(dir.path() + "res");
  EXPECT_TRUE(files()->isFileExist(file));
  EXPECT_TRUE(files()->isFileExist("x/y.bin"));
  EXPECT_FALSE(files()->isFileExist(dir.path() + "res/x")) << "a folder";
  EXPECT_FALSE(files()->isFileExist("x"));
  EXPECT_FALSE(files()->isFileExist(dir.path() + "nothing"));
}

TEST_F(FilesUtilsTest, ReadsWholeFilesAsBytesAndText) {
  // The explicit length 8 keeps the embedded NUL bytes, which a plain C string would cut off.
  const std::string binary("\x00\x01\xff\x00tail", 8);
  dir.write("res/data.bin", binary);
  dir.write("res/empty.bin", "");
  files()->setDefaultResourceRootPath(dir.path() + "res");
  files()->setPopupNotify(false);

  Data data = files()->getDataFromFile("data.bin");
  ASSERT_EQ(data.getSize(), 8);
  EXPECT_EQ(std::memcmp(data.getBytes(), binary.data(), 8), 0);
  EXPECT_EQ(files()->getStringFromFile("data.bin"), binary) << "the text keeps every byte";
  EXPECT_EQ(files()->getDataFromFile(dir.path() + "res/data.bin").getSize(), 8);

  // An empty file reads as null Data, the same as a missing file, an empty name or a folder.
  EXPECT_TRUE(files()->getDataFromFile("empty.bin").isNull());
  EXPECT_TRUE(files()->getDataFromFile("missing.bin").isNull());
  EXPECT_TRUE(files()->getDataFromFile("").isNull());
  EXPECT_TRUE(files()->getDataFromFile(dir.path() + "res").isNull()) << "a folder";
  EXPECT_EQ(files()->getStringFromFile("missing.bin"), "");
}

TEST_F(FilesUtilsTest, ReadsALargeFileWhole) {
  // 3 << 20 is 3 MiB. Filling with i * 7 gives bytes that vary with position, so a short or
  // shifted read fails the comparison.
  std::string big(3 << 20, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  std::string path = dir.write("big.bin", big);
  EXPECT_EQ(files()->getStringFromFile(path), big);
}

TEST_F(FilesUtilsTest, WritablePathIsSetOrPerUser) {
  // A path set by hand gains a trailing slash, and the folder is created.
  files()->setWritablePath(dir.path() + "save/here");
  EXPECT_EQ(files()->getWritablePath(), dir.path() + "save/here/");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "save/here")) << "created on first use";

  // The old XDG_DATA_HOME is saved and restored, so later tests in the process see its old value.
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
  ::setenv("XDG_DATA_HOME", (dir.path() + "xdg").c_str(), 1);
  // An empty path falls back to a folder under XDG_DATA_HOME named after the program, here
  // test_engine.
  files()->setWritablePath("");
  std::string path = files()->getWritablePath();
  if (oldXdg != nullptr)
    ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");

  EXPECT_EQ(path, dir.path() + "xdg/test_engine/") << "named after the program";
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(FilesData, OwnsCopiesAndHandsOverBuffers) {
  const unsigned char bytes[] = {1, 2, 3};
  Data a;
  EXPECT_TRUE(a.isNull());
  EXPECT_TRUE(Data::Null.isNull());
  a.copy(bytes, 3);
  ASSERT_EQ(a.getSize(), 3);
  // copy duplicates the bytes instead of keeping the caller's pointer.
  EXPECT_NE(a.getBytes(), bytes);

  Data b = a;
  EXPECT_NE(b.getBytes(), a.getBytes());
  EXPECT_EQ(std::memcmp(b.getBytes(), bytes, 3), 0);

  // Moving leaves the source null.
  Data c = std::move(a);
  EXPECT_TRUE(a.isNull());
  EXPECT_EQ(c.getSize(), 3);

  ssize_t size = 0;
  // takeBuffer hands the buffer out and leaves c null. fastSet then adopts that same pointer
  // without copying.
  unsigned char* taken = c.takeBuffer(&size);
  EXPECT_EQ(size, 3);
  EXPECT_TRUE(c.isNull());
  c.fastSet(taken, size);
  EXPECT_EQ(c.getBytes(), taken) << "fastSet adopts the buffer";

  c = b;
  EXPECT_EQ(std::memcmp(c.getBytes(), bytes, 3), 0);
  // The source lies inside c's own buffer, and the result is still {2, 3}.
  c.copy(c.getBytes() + 1, 2);
  ASSERT_EQ(c.getSize(), 2);
  EXPECT_EQ(c.getBytes()[0], 2) << "copying from its own buffer";
  // A null source with a non-zero size leaves null Data.
  c.copy(nullptr, 5);
  EXPECT_TRUE(c.isNull());
}

}  // namespace
