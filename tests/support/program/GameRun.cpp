/*
 * Runs the game program through the shell, with its standard output, standard error and trace file
 * redirected into a given folder, then reads them back into a GameRun. runGame blocks inside
 * std::system. startGame forks and returns at once, and finishGame later waits for that process
 * and also reports its peak resident size. collect parses each trace line "frame event" into the
 * parallel frames and trace vectors.
 */
#include "support/program/GameRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace talatest {

int GameRun::frameOf(const std::string& event, int occurrence) const {
  // occurrence counts down on each match, so 2 returns the frame of the second match. A value of 0
  // or less passes zero before any match and gives -1.
  for (std::size_t i = 0; i < trace.size(); ++i)
    if (trace[i] == event && --occurrence == 0) return frames[i];
  return -1;
}

std::string readFile(const std::filesystem::path& path) {
  // A file that cannot be opened contributes nothing, so the result is an empty string.
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

namespace {

std::string gameCommand(const std::string& program, const std::filesystem::path& dir,
                        const std::vector<std::string>& flags, const std::string& display,
                        const std::vector<std::string>& environment) {
  // An empty display removes DISPLAY from the program's environment instead of setting it to an
  // empty value.
  std::string command = display.empty() ? "env -u DISPLAY " : "env DISPLAY=" + display + " ";
  // Single quotes keep words with spaces as single arguments to env.
  for (const std::string& word : environment) command += "'" + word + "' ";
  command += "'" + program + "' --trace '" + (dir / "trace.txt").string() + "'";
  for (const std::string& flag : flags) command += " '" + flag + "'";
  command += " > '" + (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
  return command;
}

GameRun collect(int rawStatus, const std::filesystem::path& dir) {
  GameRun r;
  // A child ended by a signal has no exit code and reports -1.
  r.status = WIFEXITED(rawStatus) ? WEXITSTATUS(rawStatus) : -1;
  r.out = readFile(dir / "out.txt");
  r.err = readFile(dir / "err.txt");
  std::istringstream lines(readFile(dir / "trace.txt"));
  for (std::string line; std::getline(lines, line);) {
    // "12 Start" gives frame 12 and event "Start". Without a space, find returns npos and npos + 1
    // wraps to 0, so the event is the whole line.
    const auto space = line.find(' ');
    r.frames.push_back(std::atoi(line.substr(0, space).c_str()));
    r.trace.push_back(line.substr(space + 1));
  }
  return r;
}

}  // namespace

GameRun runGame(const std::string& program, const std::filesystem::path& dir,
                const std::vector<std::string>& flags, const std::string& display,
                const std::vector<std::string>& environment) {
  return collect(std::system(gameCommand(program, dir, flags, display, environment).c_str()), dir);
}

StartedGame startGame(const std::string& program, const std::filesystem::path& dir,
                      const std::vector<std::string>& flags, const std::string& display,
                      const std::vector<std::string>& environment) {
  // The shell and env(1) each exec the next, so the child's process id ends as the program's.
  const std::string command = "exec " + gameCommand(program, dir, flags, display, environment);
  // fork returns 0 in the child, the child's id in the parent, and -1 on failure; finishGame
  // treats -1 as a failed run.
  StartedGame game{fork(), dir};
  if (game.pid == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit skips the exit handlers and stdio flushing of the state
    // copied from the parent.
    _exit(127);
  }
  return game;
}

GameRun finishGame(const StartedGame& game, long* peakResidentKb) {
  int raw = 0;
  rusage usage{};
  // A raw status of -1 is not a normal exit, so collect reports status -1.
  if (game.pid <= 0 || wait4(game.pid, &raw, 0, &usage) != game.pid) raw = -1;
  // ru_maxrss is in kilobytes on Linux. It stays 0 from the zero-filled usage when the wait
  // failed.
  if (peakResidentKb) *peakResidentKb = usage.ru_maxrss;
  return collect(raw, game.dir);
}

}  // namespace talatest
