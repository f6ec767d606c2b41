// ads_subsystem_test.cpp -- the ads SDK inside an engine: callbacks reach listeners
// only in the frame hook, the game's clock stands still under an ad, and the card on
// screen takes the presses (its close button works, nothing beneath sees them).
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/ads/ads_subsystem.h"
#include "platform/ads/house_ad_card.h"
#include "platform/input/input_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_system.h"
#include "test_engine.h"

namespace {

using gr::ShowResult;

// Turns each callback into one line of text, such as "finish display finished", so a test can
// compare the order and the arguments of a whole sequence at once.
struct Listener : gr::AdsListener {
  std::vector<std::string> events;
  void onAdsReady(const std::string& id) override { events.push_back("ready " + id); }
  void onAdsDidError(const std::string&) override { events.push_back("error"); }
  void onAdsDidStart(const std::string& id) override { events.push_back("start " + id); }
  void onAdsDidFinish(const std::string& id, ShowResult r) override {
    events.push_back("finish " + id + " " + gr::showResultName(r));
  }
  // Compares whole strings, so "ready" alone would match nothing.
  int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

struct AdsFixture : ::testing::Test {
  gr::test::TestEngine t;
  // Filled in by installAds; the fixture uses it but never deletes it.
  gr::AdsSubsystem* ads = nullptr;
  // Shared so that a test can drop it and see what the subsystem does with a listener that is
  // gone.
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();

  void install(const std::string& mode) {
    t->addSubsystem(gr::makeUiSubsystem({1280.0f, 720.0f}));
    ASSERT_TRUE(gr::installAds(t.engine(), mode, &ads));
    t.emptyScene();
    // Added before initialize, which in instant mode already queues the ready events.
    ads->addListener(listener);
    ads->initialize(ads->settings().androidStoreGameId, false);
  }
  // The cast is unchecked, so it holds only while the installed view is a HouseAdCard.
  gr::HouseAdCard* card() const { return static_cast<gr::HouseAdCard*>(ads->view()); }
};

TEST_F(AdsFixture, InstallRegistersTheServiceWithTheSettingsIds) {
  install("instant");
  EXPECT_EQ(t->service<gr::AdsService>(), ads);
  EXPECT_FALSE(ads->settings().androidStoreGameId.empty());
  EXPECT_NE(ads->settings().placement("rewardedVideo"), nullptr);
}

TEST_F(AdsFixture, RejectsAnUnknownMode) {
  const gr::Result r = gr::installAds(t.engine(), "sometimes");
  ASSERT_FALSE(r);
  EXPECT_NE(r.message().find("sometimes"), std::string::npos);
}

// The card's layout is content: one that lacks a part the card fills in is refused when
// the SDK is installed, naming the file and the part, not when an ad first shows.
TEST_F(AdsFixture, ACardLayoutWithoutAPartTheCardFillsIsRefusedAtInstall) {
  // Replaces the card's template before the install, which is when the layout is checked. This one
  // has a backdrop but no "Frame".
  t->templates().add(gr::HouseAdCard::kTemplate,
                     nlohmann::json::parse(R"({"name": "House Ad", "children": [{"name": "Backdrop"}]})"));
  const gr::Result r = gr::installAds(t.engine(), "instant");
  ASSERT_FALSE(r);
  EXPECT_NE(r.message().find("House Ad"), std::string::npos) << r.message();
  EXPECT_NE(r.message().find("no part \"Frame\""), std::string::npos) << r.message();
}

TEST_F(AdsFixture, CallbacksArriveInTheNextFrameHookNotInsideTheCall) {
  install("instant");
  EXPECT_TRUE(listener->events.empty()) << "ready is queued, not delivered inside initialise";
  t.step();
  EXPECT_EQ(listener->count("ready display"), 1);
  // Drops the ready events from the start, so the comparison below covers this one show only.
  listener->events.clear();
  ads->show("display");
  EXPECT_TRUE(listener->events.empty());
  t.step();
  // One frame delivers all three in order: the show began, the instant ad ended within the frame,
  // and the next one was ready straight away.
  EXPECT_EQ(listener->events, (std::vector<std::string>{"start display", "finish display finished", "ready display"}));
}

TEST_F(AdsFixture, AFreedListenerIsSkipped) {
  install("instant");
  // Leaves events waiting in the queue, so there is something to deliver when the listener is
  // already gone.
  ads->show("video");
  // Frees the listener only if the subsystem holds no owning reference to it.
  listener.reset();
  t.step();  // must not touch the freed listener (ASan would tell)
  SUCCEED();
}

TEST_F(AdsFixture, CallbacksPostedFromAnotherThreadRunOnTheMainThread) {
  install("instant");
  t.step();
  const std::thread::id main = std::this_thread::get_id();
  // A default id stands for no thread, which lets the check after the join tell "not run yet" from
  // "ran".
  std::thread::id ranOn;
  std::thread sdkThread([&] { ads->queue().post([&] { ranOn = std::this_thread::get_id(); }); });
  // Joined before ranOn is read, so the post has certainly happened and the threads do not race.
  sdkThread.join();
  EXPECT_EQ(ranOn, std::thread::id()) << "nothing runs before the frame hook";
  t.step();
  EXPECT_EQ(ranOn, main);
}

TEST_F(AdsFixture, GameTimeStandsStillUnderAnAdAndResumes) {
  install("normal");
  // In normal mode an ad must load first; showing it earlier would be refused.
  t.stepSeconds(2.0);
  ads->show("display");
  const double before = t->time().time;
  // Also carries the ad past the two seconds after which a display card may be closed.
  t.stepSeconds(3.0);
  EXPECT_DOUBLE_EQ(t->time().time, before) << "the game is paused under the ad";
  ads->pressClose();
  t.step();
  EXPECT_EQ(t->time().timeScale, 1.0f);
  // The restored scale needs one more frame before the clock itself can be seen to move.
  t.step();
  EXPECT_GT(t->time().time, before);
}

TEST_F(AdsFixture, KeysAndPadsDoNotReachTheGameUnderAnAd) {
  auto& input = t->addSubsystem<gr::InputRegistry>();
  install("normal");
  t.stepSeconds(2.0);
  t.press("Right");
  t.step();
  // Confirms that the key reaches the axis, without which the zero under the ad would prove
  // nothing.
  ASSERT_EQ(input.getAxisRaw("Horizontal"), 1.0f);
  ads->show("display");
  t.step();
  // Right was never released, so the zero comes from the ad and not from a key event.
  EXPECT_EQ(input.getAxisRaw("Horizontal"), 0.0f) << "what was held is let go";
  t.press("Space");
  t->pushEvent(gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::PadButtonDown, .button = "Start"});
  t.step();
  EXPECT_FALSE(input.getButtonDown("Jump"));
  EXPECT_FALSE(input.getButtonDown("Fire1"));
  t.stepSeconds(2.5);  // "display" can be closed after 2 s
  ads->pressClose();
  t.step(2);
  // Space is still down from its press under the ad. Without the release the next press would not
  // be a fresh one, and getButtonDown reports only the moment of going down.
  t.release("Space");
  t.press("Space");
  t.step();
  EXPECT_TRUE(input.getButtonDown("Jump")) << "input comes back after the ad";
}

TEST_F(AdsFixture, ATimeScaleTheGameSetUnderTheAdIsKept) {
  install("normal");
  t.stepSeconds(2.0);
  t->time().timeScale = 0.5f;
  // This placement can be closed at once, so no waiting gets in the way of the time scale checks.
  ads->show("rewardedVideo");
  // The freeze happens inside show, before any frame runs.
  EXPECT_EQ(t->time().timeScale, 0.0f);
  t.stepSeconds(1.0);
  t->time().timeScale = 0.25f;  // something of the game's own
  ads->pressClose();
  // Closing would normally bring back the 0.5 from before the ad. The game has since set its own
  // value, so that one has to win.
  EXPECT_EQ(t->time().timeScale, 0.25f);
  // A refused show puts up no card, so nothing would later lift a freeze it had caused.
  ads->show("rewardedVideo");  // loading again: refused, no freeze
  EXPECT_EQ(t->time().timeScale, 0.25f);
}

TEST_F(AdsFixture, TheCardCoversTheScreenCountsDownAndItsButtonSkipsARewardedVideo) {
  install("normal");
  t.stepSeconds(2.0);
  ads->show("rewardedVideo");
  ASSERT_TRUE(card()->isOpen());
  t.step();
  EXPECT_EQ(card()->countdownText()->text, "Ends in 10");
  t.stepSeconds(2.0);
  EXPECT_EQ(card()->countdownText()->text, "Ends in 8");
  ASSERT_TRUE(card()->closeButton()->gameObject().activeInHierarchy()) << "a rewarded video can be skipped at once";
  auto* ui = gr::UiSystem::of(t.engine());
  // Layout is run by hand so that the button's rectangle is current when its centre is read.
  ui->layout(t.engine());
  const gr::Vec2 at = ui->nodeOf(card()->closeButton()->gameObject())->screen.centre();
  // Sent as real pointer events rather than click(), which tests that the button can be hit on the
  // screen as well as what it does.
  t.pointerDown(at.x, at.y);
  t.pointerUp(at.x, at.y);
  t.step(2);
  EXPECT_EQ(listener->count("finish rewardedVideo skipped"), 1);
  EXPECT_FALSE(card()->isOpen());
  // The card closes first; its objects are looked for one frame later.
  t.step();
  EXPECT_EQ(t->find("House Ad"), nullptr) << "nothing of the card is left";
}

TEST_F(AdsFixture, TheDisplayCardOffersCloseOnlyAfterTwoSeconds) {
  install("normal");
  t.stepSeconds(2.0);
  ads->show("display");
  t.step();
  EXPECT_FALSE(card()->closeButton()->gameObject().activeInHierarchy());
  EXPECT_EQ(card()->countdownText()->text, "Close in 2");
  // A little over two seconds, so the check does not sit on the very frame where the button
  // appears.
  t.stepSeconds(2.1);
  EXPECT_TRUE(card()->closeButton()->gameObject().activeInHierarchy());
  card()->closeButton()->click();
  t.step();
  // Closing a display card counts as finished, while the rewarded video above reports skipped when
  // closed early.
  EXPECT_EQ(listener->count("finish display finished"), 1);
}

// A button of the game under the card must not hear a press while the ad shows.
TEST_F(AdsFixture, PressesDoNotReachTheGameUnderTheCard) {
  install("normal");
  gr::GameObject& canvas = t->createObject("Game Canvas");
  canvas.addComponent<gr::Canvas>();
  gr::GameObject& buttonObject = t->createObject("Game Button", &canvas.transform());
  buttonObject.addComponent<gr::Image>();  // fills the screen: a press anywhere lands on it
  auto* button = buttonObject.addComponent<gr::Button>();
  int clicks = 0;
  button->addListener([&] { ++clicks; });
  t.step();
  t.pointerDown(300, 300);
  t.pointerUp(300, 300);
  t.step();
  // The control case: the same press at the same point does reach the button, so the unchanged
  // count under the ad is the card's doing.
  ASSERT_EQ(clicks, 1) << "the game's button works without an ad";
  t.stepSeconds(2.0);
  ads->show("video");
  t.step();
  t.pointerDown(300, 300);
  t.pointerUp(300, 300);
  t.step();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
