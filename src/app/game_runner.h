// game_runner.h -- builds the engine from the options and runs it to the end.
#pragma once

#include "command_line.h"

namespace gr::app {

int run(const Options& options);

}  // namespace gr::app
