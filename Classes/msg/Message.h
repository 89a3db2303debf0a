#pragma once

#include <cstdint>

#include "util/FrameTimer.h"
#include "zem/util/FixedString.h"

namespace msg {

// The scripts' typewriter ("Msg.Message"): reveals a UTF-8 text one character per update.
//
// A character's length comes from its first byte alone: below 0x80 one byte, 0xE0-0xEF three, any
// other two (so a four-byte sequence counts as two characters). A character cut short by the end of
// the text counts once and shows the bytes it has. Blanks (space, U+00A0, U+3000) reveal without
// marking the message updated, so scripts play a typing sound only for visible characters.
class Message {
public:
  // Starts revealing `text` (cut after 383 bytes) from its first character at the next update.
  void startIntermitMessageCore(const char* text);
  // The same with the message table's text under `key`.
  void startIntermitMessage(const char* key);
  void update();
  void setDispAll();
  bool isUpdatedString() const { return isUpdated_; }
  bool isFinished() const { return shownCount_ == charCount_; }
  // The text revealed so far.
  const char* getString() const { return shownText_.c_str(); }
  // Replaces the whole text with the table's text under `key` and answers it; the reveal goes on
  // with its count as it was, over the new text.
  const char* getString(const char* key);

  static Message* New();
  static void Delete(Message* message);

private:
  void showChars(std::int32_t count);

  zem::util::FixedString<384> text_;
  zem::util::FixedString<384> shownText_;
  ::util::FrameTimer timer_;
  std::int32_t charCount_ = 0;
  std::int32_t shownCount_ = 0;
  bool isUpdated_ = false;
};

}  // namespace msg
