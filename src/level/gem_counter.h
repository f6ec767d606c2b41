// gem_counter.h -- the on-screen label "c / n Gems" of the coloured gems taken.
//
// Invariant: the text always reads "<taken> / <gemsInLevel> Gems" with plain decimal
// numbers; it sits on the scene object named "Counter".
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gr {
class Animator;
class Text;
}  // namespace gr

namespace game {

class GemCounter : public gr::Component {
 public:
  gr::Handle<gr::Animator> animator;  // fires "Collect" on every gem
  int gemsInLevel = 0;
  gr::Handle<gr::Text> text;

  void SetGemCounter(int gemAmountInLevel);
  void ChangeCounter(int collected);

  static std::string counterText(int collected, int inLevel);

 protected:
  void awake() override;

 private:
  void show(const std::string& s);
};

}  // namespace game
