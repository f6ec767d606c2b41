// leaderboard_screen.h -- the local SDK's leaderboard screen, laid out by the templates
// "Services/Leaderboard Screen" and "Services/Leaderboard Row" (content/templates/):
// a panel over a dimmed game with the board's top scores and dates, the player's
// best, and a close button that returns to the game.
//
// The screen is a canvas kept alive across scene loads, sorted above every game
// canvas; its backdrop covers the screen as a raycast target, so the UI system hands
// every new press to the screen and nothing beneath it sees one. Invariant: at most
// one screen exists; opening it again rebuilds it with the new contents.
#pragma once

#include "platform/core/handle.h"
#include "platform/core/result.h"
#include "platform/gameservices/leaderboard_view.h"

namespace gr {

class Button;
class Engine;
class GameObject;

class LeaderboardScreen : public LeaderboardView {
 public:
  static constexpr int kSortOrder = 1 << 20;
  static constexpr const char* kTemplate = "Services/Leaderboard Screen";
  static constexpr const char* kRowTemplate = "Services/Leaderboard Row";

  // Whether the layout templates load and have every part the screen fills in.
  static Result checkLayout(Engine& engine);

  explicit LeaderboardScreen(Engine& engine) : engine_(engine) {}

  void open(const LeaderboardContents& contents, std::function<void()> onClose) override;
  void close() override;
  bool isOpen() const override { return static_cast<bool>(root_); }

  GameObject* root() const { return root_.get(); }
  Button* closeButton() const { return closeButton_.get(); }

 private:
  void build(const LeaderboardContents& contents);

  Engine& engine_;
  Handle<GameObject> root_;
  Handle<Button> closeButton_;
  std::function<void()> onClose_;
};

// "12,345": a score as the screen shows it.
std::string groupedDigits(std::int64_t value);

}  // namespace gr
