/*
 * Reads an input file into a map from frame number to that frame's events, in file order. load
 * reads the whole file, then parse checks each line: '#' starts a comment, blank lines are
 * skipped, and the first bad line ends parsing with its name and line number in error. at returns
 * a frame's events, or a shared empty list.
 */
#include "InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "Printable.h"

namespace desktop {

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
  // A folder opens as a stream on Linux and reads as nothing.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = printable(path) + ": is a folder, not an input file";
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = printable(path) + ": cannot read the input file";
    return std::nullopt;
  }
  std::stringstream text;
  text << file.rdbuf();
  return parse(text.str(), path, error);
}

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& name, std::string& error) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Builds the "name:line: reason" message and yields nullopt for the caller to return.
    const auto fail = [&](const std::string& why) {
      error = printable(name) + ":" + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    const auto hash = line.find('#');
    // Everything after '#' is dropped, including inside a text event's characters.
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string frameText;
    if (!(words >> frameText)) continue;
    // Frames are counted in an unsigned int: a number past it would wrap or saturate onto another frame.
    char* end = nullptr;
    errno = 0;
    const long long frame = std::strtoll(frameText.c_str(), &end, 10);
    // Refuses trailing characters ('12a'), zero, negatives and values past unsigned: 4294967296
    // fails where 4294967295 passes.
    if (*end != '\0' || frame < 1 || errno == ERANGE || frame > std::numeric_limits<unsigned>::max())
      return fail("bad frame number " + printable(frameText));
    std::string verb;
    if (!(words >> verb)) return fail("no event");
    InputEvent event{};
    if (verb == "down" || verb == "move" || verb == "up") {
      event.kind = verb == "down" ? InputEvent::kDown : verb == "move" ? InputEvent::kMove : InputEvent::kUp;
      // Non-finite coordinates are refused as well as missing ones.
      if (!(words >> event.id >> event.x >> event.y) || !std::isfinite(event.x) || !std::isfinite(event.y))
        return fail("expected '<frame> " + verb + " <id> <x> <y>'");
    } else if (verb == "key") {
      std::string key;
      if (!(words >> key)) return fail("unknown key");
      if (key == "back")
        event.kind = InputEvent::kBack;
      else if (key == "backspace")
        event.kind = InputEvent::kBackspace;
      else if (key == "return")
        event.kind = InputEvent::kReturn;
      else
        return fail("unknown key");
    } else if (verb == "text") {
      // The rest of the line after one space, as typed.
      std::string rest;
      std::getline(words, rest);
      // Needs the separating space and at least one character: '3 text a' gives 'a', while '3
      // text' fails; all later words stay in the text, so no extra-word check follows.
      if (rest.size() < 2 || rest[0] != ' ') return fail("expected '<frame> text <characters>'");
      event.kind = InputEvent::kText;
      event.text = rest.substr(1);
      script.events_[static_cast<unsigned>(frame)].push_back(event);
      continue;
    } else if (verb == "background") {
      event.kind = InputEvent::kBackground;
    } else if (verb == "foreground") {
      event.kind = InputEvent::kForeground;
    } else if (verb == "quit") {
      event.kind = InputEvent::kQuit;
    } else {
      return fail("unknown event " + printable(verb));
    }
    std::string extra;
    // Any word after a complete event is an error.
    if (words >> extra) return fail("unexpected " + printable(extra));
    script.events_[static_cast<unsigned>(frame)].push_back(event);
  }
  return script;
}

const std::vector<InputEvent>& InputScript::at(unsigned frame) const {
  // Static, so the reference returned for a frame with no events stays valid.
  static const std::vector<InputEvent> none;
  const auto it = events_.find(frame);
  return it == events_.end() ? none : it->second;
}

}  // namespace desktop
