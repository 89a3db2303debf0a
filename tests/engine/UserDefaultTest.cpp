/*
 * Tests the store of binary entries that UserDefault keeps in an XML file under the writable path.
 * Each test writes through the singleton, then destroys and recreates it to read the file again
 * the way a new start of the program would. The checks look at the file text, at the copy of a
 * damaged file kept beside it, at the log lines captured from stdout, and at whether a temporary
 * file is left behind. The last test forks a writer, kills it while it is saving, and checks that
 * the file always reads back whole.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "FilesTempDir.h"
#include "base/CCData.h"
#include "base/CCUserDefault.h"

using cocos2d::Data;
using cocos2d::UserDefault;
using files_test::readFile;
using files_test::TempDir;

namespace {

// Copies the bytes into a Data, so a test can pass a brace list such as {9} where a value is
// expected.
Data bytesData(const std::vector<unsigned char>& bytes) {
  Data data;
  data.copy(bytes.data(), static_cast<ssize_t>(bytes.size()));
  return data;
}

// A null Data has its size counted as 0, so a missing entry turns into an empty vector and
// compares equal to {}.
std::vector<unsigned char> bytesOf(const Data& data) {
  return {data.getBytes(), data.getBytes() + (data.isNull() ? 0 : data.getSize())};
}

// A 1280-byte record whose every byte follows from its serial, so a torn record shows.
std::vector<unsigned char> record(uint32_t serial) {
  // The fixed size of 1280 bytes lets isWholeRecord reject a record that was cut short.
  std::vector<unsigned char> bytes(1280);
  // The first four bytes hold the serial in native byte order, so the rest of the record can be
  // rebuilt from it.
  std::memcpy(bytes.data(), &serial, 4);
  // Each byte is serial * 31 + i truncated to 8 bits: at i = 4, serial 1 gives 35 and serial 2
  // gives 66, so bytes from two different records do not match.
  for (size_t i = 4; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(serial * 31 + i);
  return bytes;
}

// Reads the serial from the first four bytes, rebuilds that record and compares all of it; serial
// is filled in even when the comparison then fails.
bool isWholeRecord(const std::vector<unsigned char>& bytes, uint32_t& serial) {
  if (bytes.size() != 1280) return false;
  std::memcpy(&serial, bytes.data(), 4);
  return bytes == record(serial);
}

// Each test gets a new temporary folder and fresh file utilities, so no store file exists until a
// test writes one.
class UserDefaultTest : public files_test::FreshFileUtils {
 protected:
  void SetUp() override {
    FreshFileUtils::SetUp();
    // The writable path points into the temporary folder; the first test checks that
    // getXMLFilePath agrees with file.
    files()->setWritablePath(dir.path() + "user");
    file = dir.path() + "user/UserDefault.xml";
  }
  // Always goes through getInstance, so after destroyInstance the next call builds a new instance.
  UserDefault* store() { return UserDefault::getInstance(); }
  // A new instance reading the file again, as the next start of the program would.
  UserDefault* reopened() {
    // Destroying the instance first is what makes the next getInstance read the file from disk
    // again.
    UserDefault::destroyInstance();
    return UserDefault::getInstance();
  }
  // Writes the file directly, without going through the store; a test calls it before the instance
  // exists so that loading sees this text.
  void writeStore(const std::string& text) { dir.write("user/UserDefault.xml", text); }

  TempDir dir;
  std::string file;
};

TEST_F(UserDefaultTest, BinaryEntriesSurviveAFreshInstance) {
  std::vector<unsigned char> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<unsigned char>(i);
  EXPECT_EQ(UserDefault::getXMLFilePath(), file);
  store()->setDataForKey("r0", bytesData(record(7)));
  store()->setDataForKey("r1", bytesData(all));
  store()->flush();
  // This value is set after the flush and is still expected after reopening, so setDataForKey
  // itself saves to disk.
  store()->setDataForKey("r0", bytesData(record(8)));

  UserDefault* next = reopened();
  EXPECT_EQ(bytesOf(next->getDataForKey("r0")), record(8));
  EXPECT_EQ(bytesOf(next->getDataForKey("r1")), all);
  EXPECT_TRUE(next->getDataForKey("r2").isNull());
  // A missing key returns the given default instead of null.
  EXPECT_EQ(bytesOf(next->getDataForKey("r2", bytesData({9}))), std::vector<unsigned char>{9});

  std::string text = readFile(file);
  EXPECT_NE(text.find("<userDefaultRoot>"), std::string::npos) << text;
  // The first and last "<r0>" are at the same position only if "<r0>" occurs once, so setting a
  // key again replaces its element.
  EXPECT_EQ(text.find("<r0>"), text.rfind("<r0>")) << "one element per key";
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

TEST_F(UserDefaultTest, ReadsAndWritesTheEngineFileFormat) {
  writeStore(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<userDefaultRoot><r0>aGVsbG8=</r0><other>text</other><r0>AAAA</r0><r1></r1></userDefaultRoot>");
  // The file holds two r0 elements; the first one is read and the later "AAAA" is ignored.
  EXPECT_EQ(bytesOf(store()->getDataForKey("r0")), (std::vector<unsigned char>{'h', 'e', 'l', 'l', 'o'}))
      << "the first element of a name counts";
  EXPECT_TRUE(store()->getDataForKey("r1").isNull()) << "an empty entry is missing";

  // The bytes 0xfb 0xff split into the 6-bit groups 62, 63 and 60 plus one pad, which gives
  // "+/8=". This checks both non-alphanumeric base64 characters.
  store()->setDataForKey("r1", bytesData({0xfb, 0xff}));
  std::string text = readFile(file);
  EXPECT_NE(text.find("<r1>+/8=</r1>"), std::string::npos) << text;
  EXPECT_NE(text.find("<other>text</other>"), std::string::npos) << "other entries are kept";

  // Setting Data::Null clears the entry, and it stays missing after the file is read again.
  store()->setDataForKey("r1", Data::Null);
  EXPECT_TRUE(reopened()->getDataForKey("r1").isNull());
}

TEST_F(UserDefaultTest, UnreadableFileIsMovedAsideAndReadsAsEmpty) {
  const std::string cases[] = {
      "<userDefaultRoot><r0>aGVsbG8=</r0><r1>AAAA",  // cut short
      "\x01\x02 garbage",                            // not XML
      "<otherRoot><r0>aGVsbG8=</r0></otherRoot>",    // someone else's file
      "",                                            // emptied
  };
  // n counts the damaged files already kept: the first goes to ".damaged", and later ones get
  // ".1", ".2" and so on, because the earlier copies are still there.
  int n = 0;
  for (const std::string& damaged : cases) {
    // The old instance goes before the damaged text is written, so the store() call below loads
    // the damaged file.
    UserDefault::destroyInstance();
    writeStore(damaged);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(store()->getDataForKey("r0").isNull());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("UserDefault"), std::string::npos) << "no log line";

    std::string aside = file + ".damaged" + (n == 0 ? "" : "." + std::to_string(n));
    EXPECT_EQ(readFile(aside), damaged) << "the damaged file is kept as it was";
    // A save after the recovery writes a new readable file and must leave the kept copy unchanged.
    store()->setDataForKey("r1", bytesData({1}));
    EXPECT_EQ(bytesOf(reopened()->getDataForKey("r1")), std::vector<unsigned char>{1});
    EXPECT_EQ(readFile(aside), damaged) << "saving does not touch the kept copy";
    ++n;
  }
}

TEST_F(UserDefaultTest, InvalidOrTruncatedBase64ReadsAsMissingAndIsKeptAside) {
  // The variants have no pad, an extra pad, a '*', an '=' in the middle, or a space. Each must
  // make r0 read as missing, without losing r1.
  const char* cases[] = {"aGVsbG8", "aGVsbG8==", "aGV*bG8=", "aG=sbG8=", "aGVsbG9=", "aGVs bG8="};
  for (const char* bad : cases) {
    UserDefault::destroyInstance();
    // Removes the previous case's kept copy, so each case's copy lands at ".damaged" without a
    // number.
    std::filesystem::remove(file + ".damaged");
    const std::string original =
        std::string("<userDefaultRoot><r0>") + bad + "</r0><r1>AAEC</r1></userDefaultRoot>";
    writeStore(original);

    testing::internal::CaptureStdout();
    EXPECT_TRUE(store()->getDataForKey("r0").isNull()) << bad;
    // The log line names the bad key in quotes.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("\"r0\""), std::string::npos) << bad;
    EXPECT_EQ(readFile(file + ".damaged"), original) << bad;
    EXPECT_EQ(bytesOf(store()->getDataForKey("r1")), (std::vector<unsigned char>{0, 1, 2})) << bad;

    // The damaged entry is gone from the store: the next start reads cleanly.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(reopened()->getDataForKey("r0").isNull());
    // No output means the second load found nothing to set aside, so the bad r0 element was not
    // written back.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << bad;
    EXPECT_EQ(bytesOf(store()->getDataForKey("r1")), (std::vector<unsigned char>{0, 1, 2}));
  }
}

TEST_F(UserDefaultTest, KeysThatAreNotXmlNamesAreRefused) {
  // r0 is stored before the refused keys, so the test can check that they leave earlier entries
  // alone.
  store()->setDataForKey("r0", bytesData({5}));
  // Keys that are not XML element names: empty, with a space, starting with a digit, '-' or '.',
  // or holding '<'.
  for (const char* bad : {"", "two words", "1st", "a<b", "-x", ".x"}) {
    testing::internal::CaptureStdout();
    store()->setDataForKey(bad, bytesData({6}));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("refused"), std::string::npos) << bad;
    EXPECT_TRUE(store()->getDataForKey(bad).isNull()) << bad;
  }
  // A null key must not stop the test; it is not read back.
  store()->setDataForKey(nullptr, bytesData({6}));
  // Letters, digits, '_', '-', '.' and ':' are accepted after a first letter.
  store()->setDataForKey("ok_key-1.v:2", bytesData({7}));
  UserDefault* next = reopened();
  EXPECT_EQ(bytesOf(next->getDataForKey("r0")), std::vector<unsigned char>{5});
  EXPECT_EQ(bytesOf(next->getDataForKey("ok_key-1.v:2")), std::vector<unsigned char>{7});
}

TEST_F(UserDefaultTest, AFailedSaveKeepsTheOldFileAndFlushRetriesIt) {
  store()->setDataForKey("r0", bytesData(record(1)));
  const std::string saved = readFile(file);
  // A folder in the way of the temporary file makes the save fail.
  std::filesystem::create_directory(file + ".tmp");
  // The failed save must write something to the log.
  testing::internal::CaptureStdout();
  store()->setDataForKey("r0", bytesData(record(2)));
  EXPECT_NE(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(bytesOf(store()->getDataForKey("r0")), record(2)) << "the instance keeps the new value";
  EXPECT_EQ(readFile(file), saved) << "the file keeps the last saved value";

  // Once the folder is gone, flush has to write the value kept in memory; the reopened instance
  // proves it reached the file.
  std::filesystem::remove(file + ".tmp");
  store()->flush();
  EXPECT_EQ(bytesOf(reopened()->getDataForKey("r0")), record(2));
}

// The half-written temporary file stands for a crash during a save. Loading must ignore it, and
// the next save must replace it and leave none behind.
TEST_F(UserDefaultTest, ALeftoverTemporaryFileFromACrashIsIgnored) {
  store()->setDataForKey("r0", bytesData(record(3)));
  store()->setDataForKey("r1", bytesData(record(4)));
  const std::string saved = readFile(file);
  // What a crash halfway through writing the next save leaves behind.
  dir.write("user/UserDefault.xml.tmp", saved.substr(0, saved.size() / 2));

  UserDefault* next = reopened();
  EXPECT_EQ(bytesOf(next->getDataForKey("r0")), record(3));
  EXPECT_EQ(bytesOf(next->getDataForKey("r1")), record(4));
  next->setDataForKey("r0", bytesData(record(5)));
  EXPECT_EQ(bytesOf(reopened()->getDataForKey("r0")), record(5));
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

// A process saving records in a loop is killed at a random moment, as often as the time allows:
// each time the file must read back whole, holding the last two records written before the kill.
TEST_F(UserDefaultTest, AProcessKilledWhileSavingNeverLeavesATornFile) {
  // The wait before the kill grows by 37 ms each round, from 20 ms in round 0 to 279 ms in round
  // 7, so the kills land at different points of a save.
  for (int round = 0; round < 8; ++round) {
    UserDefault::destroyInstance();
    // Removing the file means any file read in this round was written by this round's child.
    std::filesystem::remove(file);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto* store = UserDefault::getInstance();
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      // Odd serials go to r1 and even ones to r0, so serial 1 lands in r1 first. The 10-second
      // limit ends a child that the kill misses.
      for (uint32_t serial = 1; std::chrono::steady_clock::now() < end; ++serial) {
        store->setDataForKey(serial % 2 ? "r1" : "r0", bytesData(record(serial)));
        store->flush();
      }
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 37 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Fails if the child left through _exit instead of being killed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";

    testing::internal::CaptureStdout();
    UserDefault* next = reopened();
    uint32_t serial0 = 0, serial1 = 0;
    std::vector<unsigned char> r0 = bytesOf(next->getDataForKey("r0"));
    std::vector<unsigned char> r1 = bytesOf(next->getDataForKey("r1"));
    // A clean load logs nothing; a log line would mean the file was found damaged and set aside.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "round " << round;
    if (r0.empty() && r1.empty()) continue;  // killed before the first save
    ASSERT_TRUE(isWholeRecord(r1, serial1)) << "round " << round;
    // The kill came after the first save, serial 1 in r1, and before r0 was ever written.
    if (serial1 == 1 && r0.empty()) continue;
    ASSERT_TRUE(isWholeRecord(r0, serial0)) << "round " << round;
    // The two entries must hold consecutive serials, such as r1 = 41 with r0 = 42. That means the
    // file reflects one complete save.
    EXPECT_EQ(serial0 > serial1 ? serial0 - serial1 : serial1 - serial0, 1u) << "round " << round;
  }
}

}  // namespace
