// Level names by position: the exact strings scenes, keys and menus are built from.
#include <set>

#include <gtest/gtest.h>

#include "vocabulary/ball_skin_names.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/level_catalogue.h"

namespace game {
namespace {

// Pins the level names and their positions in both directions: levelName leads from position to
// name, levelPosition from name back to position. A table of chosen positions checks the exact
// spelling, a sweep over the whole range checks that the two lookups undo each other, and further
// cases ask for positions and strings that belong to no level. The border between easy and hard
// levels and the numbering of the ball skins are pinned too.
struct NamedPosition {
  int position;
  const std::string& constant;
  const char* name;
};

TEST(LevelCatalogue, NamesSitAtTheirPositionsWithTheirPunctuation) {
  using G = GlobalConstants;
  const NamedPosition cases[] = {
      {1, G::LEVEL_1, "In The Beginning"},
      {3, G::LEVEL_3, "Donut"},
      {20, G::LEVEL_20, "Back to the Beginning"},
      {35, G::LEVEL_35, "Surfs Up"},
      {36, G::BONUS_LEVEL_1, "It's Raining"},
      {42, G::BONUS_LEVEL_7, "Coniption"},
      {54, G::BONUS_LEVEL_19, "=)"},
      {59, G::BONUS_LEVEL_24, "The Chase"},
      {62, G::BONUS_LEVEL_27, "Tippy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Constant and catalogue are both held against the literal, so a spelling changed in both
    // alike still fails.
    EXPECT_EQ(c.constant, c.name);
    EXPECT_EQ(LevelCatalogue::levelName(c.position), c.name);
    EXPECT_EQ(LevelCatalogue::levelPosition(c.name), c.position);
  }
}

TEST(LevelCatalogue, EveryLevelNameIsUniqueAndMapsBackToItsPosition) {
  std::set<std::string> seen;
  for (int p = LevelCatalogue::FIRST_EASY_LEVEL; p <= LevelCatalogue::LAST_LEVEL; ++p) {
    const std::string& name = LevelCatalogue::levelName(p);
    // An empty name is the answer for a position without a level, so a gap in the range stops the
    // sweep here.
    ASSERT_FALSE(name.empty()) << "position " << p;
    // insert().second is false for a name already seen; with a duplicate, levelPosition could
    // answer only one of the two positions.
    EXPECT_TRUE(seen.insert(name).second) << "\"" << name << "\" names two levels";
    EXPECT_EQ(LevelCatalogue::levelPosition(name), p);
  }
  EXPECT_EQ(seen.size(), 62u);
}

TEST(LevelCatalogue, PositionsOutsideTheLevelsHaveNoLevelName) {
  // 63 and 75 are the ends of the menu range between the last level and the finale; 77 lies just
  // past the finale.
  for (int p : {-1, 0, 63, 75, GlobalConstants::INT_OF_FINALE, 77}) {
    EXPECT_EQ(LevelCatalogue::levelName(p), "") << "position " << p;
    EXPECT_FALSE(LevelCatalogue::isLevel(p)) << "position " << p;
  }
  // The lookup is exact: a lower-case "donut" and a curly apostrophe in "It’s Raining" both miss.
  for (const std::string& notALevel : {GlobalConstants::FINALE, GlobalConstants::SPLASH_SCREEN, std::string(""),
                                       std::string("donut"), std::string("It’s Raining")})
    EXPECT_EQ(LevelCatalogue::levelPosition(notALevel), -1) << notALevel;
}

TEST(LevelCatalogue, EasyAndHardLevelsMeetBetween35And36) {
  EXPECT_TRUE(LevelCatalogue::isEasyLevel(35));
  EXPECT_FALSE(LevelCatalogue::isHardLevel(35));
  EXPECT_TRUE(LevelCatalogue::isHardLevel(36));
  EXPECT_FALSE(LevelCatalogue::isEasyLevel(36));
  EXPECT_TRUE(LevelCatalogue::isHardLevel(62));
  EXPECT_EQ(LevelCatalogue::LAST_LEVEL, 62);
  EXPECT_EQ(GlobalConstants::INT_OF_EASY_LEVELS + GlobalConstants::INT_OF_HARD_LEVELS, 62);
  EXPECT_EQ(LevelCatalogue::levelNames().size(), 63u);  // position 0 included
}

TEST(BallSkinNames, SkinNumbersFollowTheDeclarationOrder) {
  EXPECT_EQ(BallSkinNames::skinNames().size(), static_cast<std::size_t>(BallSkinNames::SKIN_COUNT));
  EXPECT_EQ(BallSkinNames::skinName(0), GlobalConstants::BALL_MATRIX);
  EXPECT_EQ(BallSkinNames::skinName(1), "Fireball");  // the first skin earned, after 3 levels
  EXPECT_EQ(BallSkinNames::skinName(17), "Chicken");  // the last, after 51 levels
  // One past the last skin and one below the first both give an empty string, not an error.
  EXPECT_EQ(BallSkinNames::skinName(18), "");
  EXPECT_EQ(BallSkinNames::skinName(-1), "");
}

}  // namespace
}  // namespace game
