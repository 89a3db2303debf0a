/*
 * Points the URL opener at a shell script in a temporary folder, which appends one line per call
 * to a "calls" file there. The destructor puts "xdg-open" back. Create the object before the code
 * that opens URLs, and keep it alive until calls() has been read.
 */
#pragma once

// An opener program that records each call's arguments, in place of the system browser.

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/FilesTempDir.h"
#include "url/UrlOpener.h"

namespace servicestest {

class RecordingOpener {
public:
  RecordingOpener() {
    // A call with the arguments a and b is written as "2|a|b".
    const std::string script = dir.write("opener.sh",
                                         "#!/bin/sh\n"
                                         "line=\"$#\"\n"
                                         "for a in \"$@\"; do line=\"$line|$a\"; done\n"
                                         "# one write, so that openers running side by side do not interleave\n"
                                         "printf '%s\\n' \"$line\" >> \"" + dir.path() + "calls\"\n");
    ::chmod(script.c_str(), 0755);
    url::setOpenerProgram(script);
  }
  ~RecordingOpener() {
    // Waiting first lets openers that are still running finish their writes before the opener
    // program is reset.
    url::waitForOpeners();
    url::setOpenerProgram("xdg-open");
  }
  RecordingOpener(const RecordingOpener&) = delete;
  RecordingOpener& operator=(const RecordingOpener&) = delete;

  // Each call as "<argument count>|<argument>...", sorted: openers run side by side.
  std::vector<std::string> calls() {
    url::waitForOpeners();
    std::vector<std::string> lines;
    std::string text = files_test::readFile(dir.path() + "calls");
    // Only text ending in '\n' becomes a line; anything after the last newline is dropped.
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
      lines.push_back(text.substr(at, end - at));
    std::sort(lines.begin(), lines.end());
    return lines;
  }

  files_test::TempDir dir;
};

}  // namespace servicestest
