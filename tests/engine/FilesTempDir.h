/*
 * Shared helpers for the file tests. TempDir is a per-test temporary folder that writes files on
 * demand and removes itself afterwards. readFile and fixturePath read whole files and locate
 * fixture files. FreshFileUtils is a fixture base that destroys the UserDefault and FileUtils
 * singletons before and after each test, so search paths and caches set by one test never reach
 * the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/CCUserDefault.h"
#include "platform/CCFileUtils.h"
#include "support/files/TempDir.h"

namespace files_test {

// A fresh folder for one test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    path_ = talatest::makeTempDir("files-test");
  }
  // remove_all deletes the whole tree, including everything written through write.
  ~TempDir() { std::filesystem::remove_all(path_); }
  // Copying is disabled because two owners would remove the same folder twice.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, ending with "/".
  std::string path() const { return path_.string() + "/"; }

  // name may include subfolders, which are created first. The full path of the written file is
  // returned.
  std::string write(const std::string& name, const std::string& contents) const {
    std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
    return file.string();
  }

 private:
  std::filesystem::path path_;
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string fixturePath(const std::string& name) {
  // TALA_SOURCE_DIR has to be defined as a string macro for this to compile.
  return std::string(TALA_SOURCE_DIR) + "/tests/engine/fixtures/" + name;
}

// Every test starts and ends with fresh singletons.
class FreshFileUtils : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    cocos2d::UserDefault::destroyInstance();
    cocos2d::FileUtils::destroyInstance();
  }
  cocos2d::FileUtils* files() const { return cocos2d::FileUtils::getInstance(); }
};

}  // namespace files_test
