// level_rows.cpp -- the table of the levels, checked as the game is built.
#include "vocabulary/level_rows.h"

#include "vocabulary/global_constants.h"

namespace game {
namespace {

using G = GlobalConstants;

// These short names are references, so each row holds the address of a GlobalConstants string and
// copies no text. A constexpr reference may bind only to an object with static storage, and that
// address is all the table needs to be a compile-time constant.
constexpr const std::string& beta = G::MUSIC_1;      // "Beta Testing"
constexpr const std::string& dawn = G::MUSIC_2;      // "Dawn"
constexpr const std::string& fast = G::MUSIC_3;      // "Fast"
constexpr const std::string& gauntlet = G::MUSIC_4;  // "Gauntlet"
constexpr const std::string& island = G::MUSIC_5;    // "Island"
constexpr const std::string& noTime = G::MUSIC_6;    // "No Time"
constexpr const std::string& pastures = G::MUSIC_7;  // "Pleasant Pastures"
constexpr const std::string& sweet = G::MUSIC_8;     // "Sweet"
constexpr const std::string& thinking = G::MUSIC_9;  // "Thinking"
constexpr const std::string& virgo = G::MUSIC_10;    // "Virgo"

// name, position, gold, silver, music, sky
constexpr LevelRowTable kRows = {{
    // Easy levels.
    {G::LEVEL_1, 1, 10, 20, pastures, 1},
    {G::LEVEL_2, 2, 15, 30, island, 7},
    {G::LEVEL_3, 3, 13, 30, beta, 5},
    {G::LEVEL_4, 4, 25, 50, island, 1},
    {G::LEVEL_5, 5, 20, 35, gauntlet, 3},
    {G::LEVEL_6, 6, 30, 45, virgo, 7},
    {G::LEVEL_7, 7, 85, 105, beta, 1},
    {G::LEVEL_8, 8, 40, 55, beta, 0},
    {G::LEVEL_9, 9, 85, 140, gauntlet, 7},
    {G::LEVEL_10, 10, 40, 60, noTime, 7},
    {G::LEVEL_11, 11, 70, 105, dawn, 6},
    {G::LEVEL_12, 12, 35, 65, fast, 4},
    {G::LEVEL_13, 13, 115, 140, virgo, 5},
    {G::LEVEL_14, 14, 90, 130, island, 1},
    {G::LEVEL_15, 15, 30, 45, fast, 1},
    {G::LEVEL_16, 16, 50, 85, thinking, 5},
    {G::LEVEL_17, 17, 80, 130, beta, 4},
    {G::LEVEL_18, 18, 45, 75, gauntlet, 3},
    {G::LEVEL_19, 19, 45, 75, noTime, 2},
    {G::LEVEL_20, 20, 60, 90, virgo, 6},
    {G::LEVEL_21, 21, 70, 115, island, 1},
    {G::LEVEL_22, 22, 60, 93, gauntlet, 7},
    {G::LEVEL_23, 23, 60, 100, noTime, 0},
    {G::LEVEL_24, 24, 50, 90, thinking, 0},
    {G::LEVEL_25, 25, 70, 115, fast, 6},
    {G::LEVEL_26, 26, 160, 220, pastures, 1},
    {G::LEVEL_27, 27, 85, 120, gauntlet, 3},
    {G::LEVEL_28, 28, 45, 75, thinking, 2},
    {G::LEVEL_29, 29, 145, 160, pastures, 1},
    {G::LEVEL_30, 30, 150, 180, virgo, 6},
    {G::LEVEL_31, 31, 230, 360, dawn, 4},
    {G::LEVEL_32, 32, 135, 170, dawn, 7},
    {G::LEVEL_33, 33, 240, 300, island, 1},
    {G::LEVEL_34, 34, 310, 370, fast, 5},
    {G::LEVEL_35, 35, 200, 250, virgo, 0},
    // Hard (bonus) levels.
    {G::BONUS_LEVEL_1, 36, 35, 60, island, 2},
    {G::BONUS_LEVEL_2, 37, 110, 140, noTime, 1},
    {G::BONUS_LEVEL_3, 38, 110, 135, island, 7},
    {G::BONUS_LEVEL_4, 39, 85, 110, beta, 3},
    {G::BONUS_LEVEL_5, 40, 180, 220, fast, 4},
    {G::BONUS_LEVEL_6, 41, 130, 150, thinking, 7},
    {G::BONUS_LEVEL_7, 42, 135, 165, virgo, 2},
    {G::BONUS_LEVEL_8, 43, 120, 150, fast, 4},
    {G::BONUS_LEVEL_9, 44, 140, 170, sweet, 0},
    {G::BONUS_LEVEL_10, 45, 75, 90, beta, 5},
    {G::BONUS_LEVEL_11, 46, 200, 230, gauntlet, 6},
    {G::BONUS_LEVEL_12, 47, 150, 190, dawn, 0},
    {G::BONUS_LEVEL_13, 48, 90, 110, virgo, 6},
    {G::BONUS_LEVEL_14, 49, 140, 160, island, 7},
    {G::BONUS_LEVEL_15, 50, 50, 70, fast, 4},
    {G::BONUS_LEVEL_16, 51, 140, 165, noTime, 0},
    {G::BONUS_LEVEL_17, 52, 280, 320, virgo, 5},
    {G::BONUS_LEVEL_18, 53, 140, 180, island, 1},
    {G::BONUS_LEVEL_19, 54, 135, 180, pastures, 1},
    {G::BONUS_LEVEL_20, 55, 190, 230, fast, 6},
    {G::BONUS_LEVEL_21, 56, 435, 500, dawn, 5},
    {G::BONUS_LEVEL_22, 57, 360, 400, gauntlet, 4},
    {G::BONUS_LEVEL_23, 58, 140, 165, beta, 6},
    {G::BONUS_LEVEL_24, 59, 255, 255, noTime, 1},
    {G::BONUS_LEVEL_25, 60, 260, 290, virgo, 4},
    {G::BONUS_LEVEL_26, 61, 55, 70, fast, 2},
    {G::BONUS_LEVEL_27, 62, 180, 200, pastures, 1},
}};

// One past the highest sky index a row may hold: 7 passes the check below, 8 stops the build.
constexpr int kSkies = 8;

// Walks the table at compile time and returns false at the first row that breaks a rule. It reads
// only the numbers, not name or music. A missing row needs no test here: its reference members
// would have nothing to bind to, which does not compile.
constexpr bool rowsAreSound() {
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const LevelRow& r = kRows[i];
    // Index 0 must hold position 1 and index 35 position 36. levelNames() appends the names in row
    // order after its entry 0, so a shifted row would put a name at the wrong position.
    if (r.position != static_cast<int>(i) + 1) return false;
    // Equal times pass: BONUS_LEVEL_24 has 255 for both, so CalculateMedal gives gold up to 255
    // and bronze from 256, with no silver in between.
    if (r.gold <= 0 || r.silver < r.gold) return false;
    if (r.sky < 0 || r.sky >= kSkies) return false;
  }
  return true;
}
static_assert(rowsAreSound(), "a level row is out of place, has its medal times out of order or no such sky");
// Compares addresses, not text, because the check runs in the compiler. Indexes 34 and 35 are
// positions 35 and 36, which ties the rows to the boundary the catalogue derives from the level
// counts.
static_assert(&kRows[LevelCatalogue::LAST_EASY_LEVEL - 1].name == &G::LEVEL_35 &&
                  &kRows[LevelCatalogue::FIRST_HARD_LEVEL - 1].name == &G::BONUS_LEVEL_1,
              "the easy levels end at 35 and the hard ones start at 36");

}  // namespace

// Returns the table itself, which lives as long as the program, so a caller may keep the
// reference. Position p is at index p - 1.
const LevelRowTable& levelRows() {
  return kRows;
}

}  // namespace game
