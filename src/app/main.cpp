// main.cpp -- start the game, or run one of the tool subcommands.
//
// Exit codes: 0 success, 2 bad input (message on stderr), 1 internal failure.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "command_line.h"
#include "game_runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = gr::app::parseCommandLine(args, error);
  if (!options) {
    std::fprintf(stderr, "gemroll: %s\n%s", error.c_str(), gr::app::usage());
    return 2;
  }
  if (options->help) {
    std::fputs(gr::app::usage(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("gemroll %s\n", gr::app::version());
    return 0;
  }
  return gr::app::run(*options);
}
