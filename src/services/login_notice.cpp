// login_notice.cpp -- closing the notice and its one text change.
#include "services/login_notice.h"

#include "level/level_peers.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "vocabulary/global_constants.h"

namespace game {

// Closes the login notice by its scene name, and replaces its line of text through a label looked
// up afresh on each call.
void LoginNotice::OnClickNo() {
  engine().scenes().unloadScene(GlobalConstants::LOGIN_NOTICE);
}

void LoginNotice::SetText() {
  gr::GameObject& line = need(NoticeText, *this, "its NoticeText object");
  gr::Text* label = line.getComponentInChildren<gr::Text>(true);
  // A null label is reported here, before the next line dereferences it.
  if (!label) missingPeer(*this, "a text label on \"" + line.name() + "\"");
  label->setText(LOGGING_IN_TEXT);
}

}  // namespace game
