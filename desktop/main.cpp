/*
 * Exits 2 with the parse error and usage, or 0 after printing usage for help; otherwise runs the
 * app controller and returns its result.
 */
#include <cstdio>
#include <string>

#include "AppController.h"
#include "Options.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = desktop::parseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), desktop::kUsage);
    return 2;
  }
  if (options->help) {
    std::fputs(desktop::kUsage, stdout);
    return 0;
  }
  return desktop::AppController(*options).run();
}
