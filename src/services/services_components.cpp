// services_components.cpp -- fields that scenes may set and the operations their
// buttons call by name.
#include "services/services_components.h"

#include "platform/core/reflection.h"
#include "services/ads.h"
#include "services/confirm_login_notice_controller.h"
#include "services/confirm_reward_video_menu.h"
#include "services/game_services_controller.h"
#include "services/login_notice.h"

namespace game {

void registerServicesComponents() {
  // The show routines are started by code on the caller's own component, never by name.
  gr::registerComponent<Ads>("Ads")
      .field("androidStore_id", &Ads::androidStore_id)
      .field("appleStore_id", &Ads::appleStore_id)
      .field("video_ad", &Ads::video_ad)
      .field("display_ad", &Ads::display_ad)
      .field("myPlacementId", &Ads::myPlacementId)
      .field("lastDeathad", &Ads::lastDeathad)
      .field("lastLevelad", &Ads::lastLevelad);

  gr::registerComponent<ConfirmRewardVideoMenu>("ConfirmRewardVideoMenu")
      .method("NoOnClick", &ConfirmRewardVideoMenu::NoOnClick)
      .method("YesOnClick", &ConfirmRewardVideoMenu::YesOnClick);

  // Its operations are static: callers reach them without the component.
  gr::registerComponent<GameServicesController>("GameServicesController");

  gr::registerComponent<ConfirmLoginNoticeController>("ConfirmLoginNoticeController")
      .method("OnYesCLick", &ConfirmLoginNoticeController::OnYesCLick)
      .method("OnNoCLick", &ConfirmLoginNoticeController::OnNoCLick);

  gr::registerComponent<LoginNotice>("LoginNotice")
      .field("NoticeText", &LoginNotice::NoticeText)
      .method("OnClickNo", &LoginNotice::OnClickNo)
      .method("SetText", &LoginNotice::SetText);
}

}  // namespace game
