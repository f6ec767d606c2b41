// The composed keys of the preferences store: exact characters, positions for time and
// score, names (as they stand) for medal and gold gem.
#include <gtest/gtest.h>

#include "vocabulary/global_constants.h"
#include "vocabulary/level_catalogue.h"
#include "vocabulary/pref_keys.h"

namespace game {
namespace {

// Pins the text of the keys under which progress is stored, because a key changed by one character
// no longer finds values saved earlier. Time and score keys are composed from a level's position,
// medal and gold gem keys from its name, and skin unlock keys from the skin number. Fixed keys and
// the default volumes are compared with literals.
struct LevelKeys {
  int position;
  const char* timeKey;
  const char* scoreKey;
  const char* medalKey;
  const char* goldGemKey;
};

TEST(PrefKeys, LevelKeysUsePositionForTimeAndScoreAndNameForMedalAndGoldGem) {
  const LevelKeys cases[] = {
      {1, "LEVEL_1_TIME_KEY", "1_SCORE", "In The Beginning_MEDAL", "In The BeginningGoldKey"},
      {3, "LEVEL_3_TIME_KEY", "3_SCORE", "Donut_MEDAL", "DonutGoldKey"},
      {36, "LEVEL_36_TIME_KEY", "36_SCORE", "It's Raining_MEDAL", "It's RainingGoldKey"},
      {54, "LEVEL_54_TIME_KEY", "54_SCORE", "=)_MEDAL", "=)GoldKey"},
      {62, "LEVEL_62_TIME_KEY", "62_SCORE", "Tippy_MEDAL", "TippyGoldKey"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    // The name comes from the catalogue, so renaming a level would move its medal and gold gem
    // keys while its time and score keys stayed put.
    const std::string& name = LevelCatalogue::levelName(c.position);
    EXPECT_EQ(PrefKeys::timeKey(c.position), c.timeKey);
    EXPECT_EQ(PrefKeys::scoreKey(c.position), c.scoreKey);
    EXPECT_EQ(PrefKeys::medalKey(name), c.medalKey);
    EXPECT_EQ(PrefKeys::goldGemKey(name), c.goldGemKey);
  }
}

TEST(PrefKeys, SkinUnlockKeysCarryTheSkinNumber) {
  EXPECT_EQ(PrefKeys::skinUnlockKey(0), "BUTTON_0_UNLOCKED");
  EXPECT_EQ(PrefKeys::skinUnlockKey(4), "BUTTON_4_UNLOCKED");
  // 17 is the highest skin number; one and two digits are both written without padding.
  EXPECT_EQ(PrefKeys::skinUnlockKey(17), "BUTTON_17_UNLOCKED");
}

TEST(PrefKeys, FixedKeysAndDefaultsAreTheStoredOnes) {
  EXPECT_EQ(GlobalConstants::HIGH_SCORE, "highScore");
  EXPECT_EQ(GlobalConstants::BONUS_LEVELS_STAR, "BonusLevelStars");  // plural "Stars", unlike the others
  EXPECT_EQ(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, "Number of Easy Levels Completed");
  EXPECT_EQ(PrefKeys::TUT_TIP_TEXT, "TUT_TIP_TEXT");
  EXPECT_FLOAT_EQ(PrefKeys::MUSIC_VOLUME_DEFAULT, 0.3f);
  EXPECT_FLOAT_EQ(PrefKeys::SOUND_VOLUME_DEFAULT, 0.5f);
}

}  // namespace
}  // namespace game
