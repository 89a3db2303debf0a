#pragma once

// Runs the built program in a child process and collects what it left: exit status, output, error
// output and its trace.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace talatest {

struct GameRun {
  int status = -1;
  std::string out;
  std::string err;
  std::vector<std::string> trace;  // lines without the frame number
  std::vector<int> frames;         // the frame of each line

  // The frame of the n-th line equal to `event`, or -1.
  int frameOf(const std::string& event, int occurrence = 1) const;
};

std::string readFile(const std::filesystem::path& path);

// Runs `program` with `flags` and "--trace" into `dir`, without a display unless one is given;
// `environment` holds further words for env(1): "-uNAME" unsets a variable, "NAME=value" sets one (unsets
// first: env reads no option after a setting).
GameRun runGame(const std::string& program, const std::filesystem::path& dir,
                const std::vector<std::string>& flags, const std::string& display = "",
                const std::vector<std::string>& environment = {});

// A run started by startGame, still going or not yet collected; the process id is the program's own.
struct StartedGame {
  pid_t pid = -1;
  std::filesystem::path dir;
};

// As runGame, but returns once the program is started, so that several runs go at once.
StartedGame startGame(const std::string& program, const std::filesystem::path& dir,
                      const std::vector<std::string>& flags, const std::string& display = "",
                      const std::vector<std::string>& environment = {});

// Waits for the run and collects it as runGame does; `peakResidentKb` gets the most memory the program
// held resident (kB).
GameRun finishGame(const StartedGame& game, long* peakResidentKb = nullptr);

}  // namespace talatest
