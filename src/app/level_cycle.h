// level_cycle.h -- `--loop`: after a level run ends, the next level that carries an
// autopilot route opens in the same process, round and round (the memory soak).
//
// Invariant: only levels whose file holds a route take part; a list without one ends
// the loop.
#pragma once

#include <vector>

namespace gr {
class Engine;
}

namespace gr::app {

class LevelCycle {
 public:
  explicit LevelCycle(Engine& engine);
  // Starts opening the level after the current one in the cycle and returns its
  // position; -1 when there is none.
  int openNext();
  int cyclesDone() const { return cycles_; }

 private:
  Engine& engine_;
  std::vector<int> positions_;  // levels with a route, in list order
  std::size_t next_ = 0;
  int cycles_ = 0;
};

}  // namespace gr::app
