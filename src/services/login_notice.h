// login_notice.h -- the notice "Login Failed Notice": a line of text and a close button.
//
// Invariant: closing unloads the notice by name; the text line is scene data until
// SetText replaces it.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gr {
class GameObject;
}

namespace game {

class LoginNotice : public gr::Component {
 public:
  gr::Handle<gr::GameObject> NoticeText;  // the object whose text label shows the notice

  static inline const std::string LOGGING_IN_TEXT = "Loging In...";

  void OnClickNo();
  void SetText();
};

}  // namespace game
