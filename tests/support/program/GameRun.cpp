#include "support/program/GameRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace talatest {

int GameRun::frameOf(const std::string& event, int occurrence) const {
  for (std::size_t i = 0; i < trace.size(); ++i)
    if (trace[i] == event && --occurrence == 0) return frames[i];
  return -1;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

GameRun runGame(const std::string& program, const std::filesystem::path& dir,
                const std::vector<std::string>& flags, const std::string& display,
                const std::vector<std::string>& environment) {
  std::string command = display.empty() ? "env -u DISPLAY " : "env DISPLAY=" + display + " ";
  for (const std::string& word : environment) command += "'" + word + "' ";
  command += "'" + program + "' --trace '" + (dir / "trace.txt").string() + "'";
  for (const std::string& flag : flags) command += " '" + flag + "'";
  command += " > '" + (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
  GameRun r;
  const int raw = std::system(command.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = readFile(dir / "out.txt");
  r.err = readFile(dir / "err.txt");
  std::istringstream lines(readFile(dir / "trace.txt"));
  for (std::string line; std::getline(lines, line);) {
    const auto space = line.find(' ');
    r.frames.push_back(std::atoi(line.substr(0, space).c_str()));
    r.trace.push_back(line.substr(space + 1));
  }
  return r;
}

}  // namespace talatest
