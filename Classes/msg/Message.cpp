/*
 * Reveals a UTF-8 text one character each time the FrameTimer, started with kFramesPerChar, comes
 * due, by copying a growing prefix of text_ into shownText_. update resets isUpdated_ on each
 * call. showChars sets it only when it copied the full count and the last character is not a
 * blank. Character boundaries come from lead bytes alone, through charBytes.
 */
#include "msg/Message.h"

#include <cstring>
#include <string>

#include "msg/MessageTable.h"

namespace msg {
namespace {

constexpr std::uint32_t kFramesPerChar = 2;

// Lead bytes 0x41, 0xE5 and 0xC3 give lengths 1, 3 and 2.
std::size_t charLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  return 2;
}

// The bytes of the character at `at`, stopping at the terminating NUL.
std::size_t charBytes(const char* text, std::size_t at) {
  const std::size_t length = charLength(static_cast<unsigned char>(text[at]));
  std::size_t n = 0;
  while (n < length && text[at + n] != '\0') ++n;
  return n;
}

std::int32_t countChars(const char* text) {
  std::int32_t count = 0;
  for (std::size_t at = 0; text[at] != '\0'; at += charBytes(text, at)) ++count;
  return count;
}

// A character is blank only if its bytes equal one table entry in full.
bool isBlank(const char* c, std::size_t bytes) {
  static const char* const kBlanks[] = {" ", "\xC2\xA0", "\xE3\x80\x80"};
  for (const char* blank : kBlanks)
    if (bytes == std::strlen(blank) && std::memcmp(c, blank, bytes) == 0) return true;
  return false;
}

std::string tableText(const char* key) {
  const MessageTable* table = MessageTable::getInstance();
  return table ? table->getString(key ? key : "") : std::string();
}

}  // namespace

void Message::startIntermitMessageCore(const char* text) {
  text_.assign(text ? text : "");
  charCount_ = countChars(text_.c_str());
  shownText_.assign("");
  shownCount_ = 0;
  // An empty text leaves the timer off, so update does nothing and isFinished is already true.
  if (charCount_ == 0) {
    timer_.clear();
  } else {
    timer_.start(kFramesPerChar, true);
  }
}

void Message::startIntermitMessage(const char* key) {
  startIntermitMessageCore(tableText(key).c_str());
}

void Message::update() {
  isUpdated_ = false;
  if (!timer_.isActive()) return;
  timer_.update();
  if (!timer_.onTime()) return;
  ++shownCount_;
  showChars(shownCount_);
  // Stopping at the last character keeps shownCount_ from passing charCount_.
  if (shownCount_ == charCount_) timer_.clear();
}

void Message::setDispAll() {
  shownCount_ = charCount_;
  showChars(charCount_);
  timer_.clear();
}

const char* Message::getString(const char* key) {
  text_.assign(tableText(key).c_str());
  return text_.c_str();
}

void Message::showChars(std::int32_t count) {
  const char* text = text_.c_str();
  // Each character is copied to the same offset it has in text_, so the prefix stays byte-aligned
  // with the source.
  char* shown = shownText_.buffer();
  std::size_t at = 0;
  std::size_t last = 0;
  std::int32_t copied = 0;
  for (; copied < count && text[at] != '\0'; ++copied) {
    last = at;
    const std::size_t bytes = charBytes(text, at);
    std::memcpy(shown + at, text + at, bytes);
    at += bytes;
  }
  shown[at] = '\0';
  // A text replaced under a running count may have fewer characters than asked: nothing is revealed.
  if (copied > 0 && copied == count && !isBlank(text + last, at - last)) isUpdated_ = true;
}

Message* Message::New() {
  return new Message();
}

void Message::Delete(Message* message) {
  delete message;
}

}  // namespace msg
