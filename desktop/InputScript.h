#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// Recorded input for reproducible runs, by frame (frame 1 is the first main loop the program runs).
struct InputEvent {
  enum Kind { kDown, kMove, kUp, kBack, kBackground, kForeground, kQuit, kText, kBackspace, kReturn } kind;
  long id = 0;
  float x = 0;  // frame pixels, origin top-left
  float y = 0;
  std::string text;  // kText: typed into the text field that holds the keyboard
};

class InputScript {
public:
  // The events of a file, or nullopt with "'file':line: reason" in `error` (the name as printable shows it).
  static std::optional<InputScript> load(const std::string& path, std::string& error);
  static std::optional<InputScript> parse(const std::string& text, const std::string& name, std::string& error);

  const std::vector<InputEvent>& at(unsigned frame) const;

private:
  std::map<unsigned, std::vector<InputEvent>> events_;
};

}  // namespace desktop
