/*
 * Generates the set's sound, message and play-configuration files. The tone helper fills 16-bit
 * samples at 48000 Hz under an exponential fade; writeSounds builds one bank from the tone table
 * and a two-note music stream, then checks that both files exist. writeMessages writes one
 * property list per language through writeText, which makes parent folders and returns the
 * stream's state, and escape protects the values' markup characters. writePlayConfig formats 25
 * achievement entries into a JSON file. Each public writer takes the output root and returns false
 * when its output is missing or unwritten.
 */
#include "SampleData.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/audio/SampleTones.h"
#include "support/audio/SoundWriter.h"

namespace sample {

namespace {

namespace fs = std::filesystem;

// A decaying tone of `seconds` at `hz`.
audiosupport::Sound tone(const std::string& name, double hz, double seconds, audiosupport::Format format) {
  audiosupport::Sound sound;
  sound.name = name;
  sound.format = format;
  sound.rate = 48000;
  // Truncating seconds × 48000 gives the frame count: 0.5 s makes 24000 samples.
  const int frames = static_cast<int>(seconds * sound.rate);
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / sound.rate;
    // The envelope falls from 1 at the start to e^-3, about 0.05, at the end, and the peak 8000
    // stays well inside int16.
    const double envelope = std::exp(-3.0 * t / seconds);
    sound.samples.push_back(static_cast<std::int16_t>(8000.0 * envelope * std::sin(2.0 * M_PI * hz * t)));
  }
  return sound;
}

bool writeText(const fs::path& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream file(path, std::ios::binary);
  file << text;
  // The stream's state after writing is the result, so a file that never opened also returns
  // false.
  return static_cast<bool>(file);
}

std::string escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Only &, < and > are replaced; values go into element text, where quotes need no escaping.
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

}  // namespace

bool writeSounds(const std::string& res) {
  using audiosupport::Format;
  std::vector<audiosupport::Sound> bank;
  for (const audiosupport::SampleTone& t : audiosupport::kSampleTones) bank.push_back(tone(t.name, t.hz, t.seconds, t.format));
  // The music: a slow two-note loop.
  audiosupport::Sound music = tone("Logo", audiosupport::kMusicNotes[0], 1.0, Format::Adpcm);
  const audiosupport::Sound second = tone("Logo", audiosupport::kMusicNotes[1], 1.0, Format::Adpcm);
  music.samples.insert(music.samples.end(), second.samples.begin(), second.samples.end());
  music.loopCount = -1;
  const fs::path dir = fs::path(res) / "sound";
  std::error_code ec;
  fs::create_directories(dir, ec);
  audiosupport::saveFile((dir / "Bank.ckb").string(), audiosupport::writeBank(bank).bytes);
  audiosupport::saveFile((dir / "Logo.cks").string(), audiosupport::writeStream(music).bytes);
  // Success is judged by both files existing afterwards, not by anything saveFile returns.
  return fs::exists(dir / "Bank.ckb") && fs::exists(dir / "Logo.cks");
}

bool writeMessages(const std::string& res) {
  const struct {
    const char* suffix;
    const char* title;
  } languages[] = {{"en", "TITLE"}, {"fr", "TITRE"}, {"it", "TITOLO"}, {"gr", "TITEL"}, {"sp", "TITULO"},
                   {"ja", "TAITORU"}, {"sc", "BIAOTI"}, {"tc", "BIAOTI"}, {"kr", "JEMOK"}};
  for (const auto& language : languages) {
    // Only Title changes per language; sc and tc share the same title.
    const std::pair<const char*, std::string> entries[] = {
        {"Support_Url", "https://example.org/support"},
        {"Achievement_AlertTitle", "Game service"},
        {"Achievement_AlertMessage", "Sign in to keep your achievements."},
        {"Twitter_Url", "https://example.org/share"},
        {"Twitter_Hashtag", "#sample"},
        {"Title", language.title},
    };
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries)
      text += "  <key>" + std::string(key) + "</key>\n  <string>" + escape(value) + "</string>\n";
    text += "</dict>\n</plist>\n";
    // Each language writes to message/Message_<suffix>.plist, and the first failed write ends the
    // loop with false.
    if (!writeText(fs::path(res) / "message" / ("Message_" + std::string(language.suffix) + ".plist"), text))
      return false;
  }
  return true;
}

bool writePlayConfig(const std::string& res) {
  std::string list;
  // Entries 00 to 24, e.g. achievement_07; every entry after the first is prefixed with a comma,
  // so the array ends without one.
  for (int i = 0; i < 25; ++i) {
    char entry[160];
    std::snprintf(entry, sizeof(entry), "%s{\"name\": \"achievement_%02d\", \"id\": \"sample.achievement.%02d\", \"incremental\": false}",
                  i ? ",\n        " : "", i, i);
    list += entry;
  }
  return writeText(fs::path(res) / "sdkbox_config.json",
                   "{\n  \"linux\": {\n    \"sdkboxplay\": {\n      \"achievements\": [\n        " + list +
                       "\n      ]\n    }\n  }\n}\n");
}

}  // namespace sample
