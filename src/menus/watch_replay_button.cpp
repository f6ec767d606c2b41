// watch_replay_button.cpp -- showing the button when there is a run to watch.
#include "menus/watch_replay_button.h"

#include "menus/replay_theatre.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"

namespace game {

void WatchReplayButton::start() {
  show(false);
  update();
}

// The run is kept a frame after the awards screen appears, so look until it is.
void WatchReplayButton::update() {
  const ReplayTheatre* theatre = engine().service<ReplayTheatre>();
  show(theatre && theatre->hasFinishedRun());
}

void WatchReplayButton::WatchOnClick() {
  if (ReplayTheatre* theatre = engine().service<ReplayTheatre>(); theatre && theatre->hasFinishedRun())
    theatre->watchFinishedRun();
}

void WatchReplayButton::show(bool visible) {
  if (visible == shown_) return;
  shown_ = visible;
  gr::CanvasGroup* group = getComponent<gr::CanvasGroup>();
  if (!group) group = gameObject().addComponent<gr::CanvasGroup>();
  group->alpha = visible ? 1.0f : 0.0f;
  group->interactable = visible;
  group->blocksRaycasts = visible;
}

}  // namespace game
