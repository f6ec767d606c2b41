// house_ads_provider_test.cpp -- the built-in provider's clocks: loading, how long each
// placement stays up, what closing gives, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/house_ads_provider.h"

namespace {

using gr::AdsProviderMode;
using gr::ShowResult;

// The provider calls its sink directly, without a queue, so the vectors can be read right after
// the call that filled them.
struct Recorder : gr::AdsEventSink {
  std::vector<std::string> ready, started, errors;
  std::vector<std::pair<std::string, ShowResult>> finished;
  void adReady(const std::string& id) override { ready.push_back(id); }
  void adStarted(const std::string& id) override { started.push_back(id); }
  void adError(const std::string& message) override { errors.push_back(message); }
  void adFinished(const std::string& id, ShowResult r) override { finished.emplace_back(id, r); }
};

// Fixed here instead of read from the content file, so the clocks below do not shift when the
// shipped settings change.
gr::AdsSettings settings() {
  gr::AdsSettings s;
  s.androidStoreGameId = "android";
  s.appleStoreGameId = "apple";
  s.loadSeconds = 1.5;
  // Only the rewarded video has a length and ends by itself. The other two leave it unset.
  s.placements = {{.id = "video", .closeAfterSeconds = 5},
                  {.id = "display", .closeAfterSeconds = 2},
                  {.id = "rewardedVideo", .closeAfterSeconds = 0, .lengthSeconds = 10}};
  return s;
}

// Advances in frames of 1/60 s, as the subsystem does.
void run(gr::HouseAdsProvider& p, double seconds) {
  // Adding 0.5 rounds to the nearest frame; a product a hair below a whole number would otherwise
  // lose one. 1.4 s gives 84 frames.
  for (int i = 0, n = static_cast<int>(seconds * 60.0 + 0.5); i < n; ++i) p.advance(1.0 / 60.0);
}

TEST(HouseAdsProvider, NormalModeLoadsForAMomentAfterInitialise) {
  Recorder rec;
  gr::HouseAdsProvider p(settings(), AdsProviderMode::Normal, rec);
  // Twice the load time, so a load clock that ran before initialize would be noticed.
  run(p, 3.0);
  EXPECT_FALSE(p.isReady("display")) << "nothing loads before initialise";
  p.initialize("android", false);
  // The load takes 1.5 s, or 90 frames. This stops at 84, and the 0.2 s below brings it to 96.
  run(p, 1.4);
  EXPECT_FALSE(p.isReady("display"));
  run(p, 0.2);
  EXPECT_TRUE(p.isReady("display"));
  EXPECT_TRUE(p.isReady("rewardedVideo"));
  // One event for each placement in the settings, with no repeats while they stay ready.
  EXPECT_EQ(rec.ready.size(), 3u);
  EXPECT_FALSE(p.isReady("banner")) << "unknown placements are never ready";
}

TEST(HouseAdsProvider, InstantIsReadyAtOnceAndFinishesAfterOneFrame) {
  Recorder rec;
  gr::HouseAdsProvider p(settings(), AdsProviderMode::Instant, rec);
  p.initialize("android", false);
  ASSERT_TRUE(p.isReady("rewardedVideo"));
  ASSERT_TRUE(p.show("rewardedVideo"));
  EXPECT_TRUE(rec.finished.empty()) << "a show never ends inside the call";
  // A single frame ends the ad although its length is set to 10 s: instant mode does not wait for
  // the placement's times.
  p.advance(1.0 / 60.0);
  ASSERT_EQ(rec.finished.size(), 1u);
  EXPECT_EQ(rec.finished[0], std::make_pair(std::string("rewardedVideo"), ShowResult::Finished));
  EXPECT_TRUE(p.isReady("rewardedVideo")) << "the next one is ready at once";
}

TEST(HouseAdsProvider, OffNeverServes) {
  Recorder rec;
  gr::HouseAdsProvider p(settings(), AdsProviderMode::Off, rec);
  p.initialize("android", false);
  run(p, 30.0);
  EXPECT_FALSE(p.isReady("video"));
  EXPECT_FALSE(p.show("video"));
  // A refused show still reports a finish, marked Failed, along with an error, so a caller waiting
  // for the end of the ad is not left hanging.
  ASSERT_EQ(rec.finished.size(), 1u);
  EXPECT_EQ(rec.finished[0].second, ShowResult::Failed);
  EXPECT_EQ(rec.errors.size(), 1u);
}

// How long each kind must stay up, and what closing at a given moment gives.
struct CloseCase {
  const char* placement;
  double closeAt;     // seconds after the show
  bool closes;        // the close button was there
  // Not looked at when closes is false.
  ShowResult result;  // when it closed
  friend void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.placement << " at " << c.closeAt << " s -> ";
    if (c.closes)
      *os << "closes " << gr::showResultName(c.result);
    else
      *os << "stays up";
  }
};

class HouseAdsClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(HouseAdsClose, CloseButtonAndResult) {
  const CloseCase c = GetParam();
  Recorder rec;
  gr::HouseAdsProvider p(settings(), AdsProviderMode::Normal, rec);
  p.initialize("android", false);
  // Past the 1.5 s load, so the show is accepted.
  run(p, 2.0);
  ASSERT_TRUE(p.show(c.placement));
  run(p, c.closeAt);
  // close says whether it took effect; before the button is there it returns false.
  EXPECT_EQ(p.close(), c.closes);
  if (c.closes) {
    ASSERT_EQ(rec.finished.size(), 1u);
    EXPECT_EQ(rec.finished[0].second, c.result);
    EXPECT_EQ(p.onScreen(), nullptr);
  } else {
    // A close that was turned down must report nothing and leave the ad on screen.
    EXPECT_TRUE(rec.finished.empty());
    ASSERT_NE(p.onScreen(), nullptr);
  }
}

// The times lie just either side of each limit, not on it, where adding up 1/60 could round either
// way: display at 1.9 and 2.05 around 2, video at 4.9 and 5.05 around 5. The rewarded video can be
// closed from the start, but even at 9.9 of its 10 s that counts as skipped.
INSTANTIATE_TEST_SUITE_P(Placements, HouseAdsClose,
                         ::testing::Values(CloseCase{"display", 1.9, false, ShowResult::Finished},
                                           CloseCase{"display", 2.05, true, ShowResult::Finished},
                                           CloseCase{"video", 4.9, false, ShowResult::Finished},
                                           CloseCase{"video", 5.05, true, ShowResult::Finished},
                                           CloseCase{"rewardedVideo", 0.0, true, ShowResult::Skipped},
                                           CloseCase{"rewardedVideo", 9.9, true, ShowResult::Skipped}));

TEST(HouseAdsProvider, RewardedRunsToItsEndAndCountsDown) {
  Recorder rec;
  gr::HouseAdsProvider p(settings(), AdsProviderMode::Normal, rec);
  p.initialize("android", false);
  run(p, 2.0);
  ASSERT_TRUE(p.show("rewardedVideo"));
  EXPECT_EQ(p.onScreen()->countdownSeconds(), 10);
  run(p, 3.5);
  // 6.5 s are left and shown as 7; cutting off the fraction would show 6.
  EXPECT_EQ(p.onScreen()->countdownSeconds(), 7);
  // 210 frames plus these 390 make exactly 600, so the ad has to end on the very frame that
  // completes 10 s. Rounding in the summed time must not hold it back by one.
  run(p, 6.5);
  ASSERT_EQ(rec.finished.size(), 1u);
  EXPECT_EQ(rec.finished[0].second, ShowResult::Finished);
  EXPECT_FALSE(p.isReady("rewardedVideo")) << "the next one loads again";
  // The load clock starts again when the ad ends, so another 1.5 s must pass.
  run(p, 1.6);
  EXPECT_TRUE(p.isReady("rewardedVideo"));
}

TEST(HouseAdsProvider, DisplayStaysUntilClosedAndCountsDownToTheButton) {
  Recorder rec;
  gr::HouseAdsProvider p(settings(), AdsProviderMode::Normal, rec);
  p.initialize("android", false);
  run(p, 2.0);
  ASSERT_TRUE(p.show("display"));
  EXPECT_EQ(p.onScreen()->countdownSeconds(), 2);
  EXPECT_FALSE(p.onScreen()->closable());
  // Far beyond the two seconds: time alone makes the card closable but never ends it.
  run(p, 60.0);
  EXPECT_TRUE(rec.finished.empty()) << "a card without a length waits for its close button";
  EXPECT_TRUE(p.onScreen()->closable());
  // The countdown stops at zero instead of going negative.
  EXPECT_EQ(p.onScreen()->countdownSeconds(), 0);
}

TEST(HouseAdsProvider, RefusesWhatCannotBeShown) {
  Recorder rec;
  gr::HouseAdsProvider p(settings(), AdsProviderMode::Instant, rec);
  EXPECT_FALSE(p.show("display")) << "not initialised";
  p.initialize("android", false);
  EXPECT_FALSE(p.show("banner")) << "no such placement";
  ASSERT_TRUE(p.show("display"));
  // No frame has run since the show above, so even in instant mode that ad is still up.
  EXPECT_FALSE(p.show("video")) << "one ad at a time";
  // One for each refusal and none for the display ad, which has not ended. Each refusal also
  // brings its own error.
  ASSERT_EQ(rec.finished.size(), 3u);
  for (const auto& f : rec.finished) EXPECT_EQ(f.second, ShowResult::Failed);
  EXPECT_EQ(rec.errors.size(), 3u);
  EXPECT_EQ(p.onScreen()->placementId, "display") << "the refused show leaves the shown ad alone";
}

}  // namespace
