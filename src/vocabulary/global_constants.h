// global_constants.h -- the game's vocabulary: level counts, scene names, level names,
// music tracks, tutorial pop-ups, ball skins, medals, prizes, mixer parameters and the
// fixed preference keys.
//
// Invariant: every value is the exact string or number the rest of the game, the scene
// files and the saved progress rely on (punctuation and case included); nothing here
// changes at run time. Position <-> level name lookups live in level_catalogue.h.
#pragma once

#include <string>

namespace game {

// Gives the game's shared names and numbers one spelling each, in a type that can't be
// instantiated and holds no changing state. The strings are inline, so all translation units share
// one object per name. Other code passes them on as scene names, preference keys or table entries:
// the house ads read progress through the key constants, and the skin name table is built from the
// BALL_ ones. Renaming a constant is caught by the compiler, but changing its text is not, and can
// cut the game off from scenes or saved data.
struct GlobalConstants {
  GlobalConstants() = delete;

  // Level counts and the finale's place in the scene list.
  static constexpr int INT_OF_EASY_LEVELS = 35;  // positions 1 to 35
  // Together with the easy levels this makes 35 + 27 = 62 positions. The house ads name the first
  // hard level and announce 27 - 1 = 26 more.
  static constexpr int INT_OF_HARD_LEVELS = 27;  // positions 36 to 62
  // A plain literal, not derived from the level counts, so it does not follow when scenes are
  // added or moved.
  static constexpr int INT_OF_FINALE = 76;

  // Easy levels: LEVEL_n sits at position n.
  static inline const std::string LEVEL_1 = "In The Beginning";
  // On a new save this is the first level teased: 0 + 2 = position 2.
  static inline const std::string LEVEL_2 = "Gem Collecting";
  static inline const std::string LEVEL_3 = "Donut";
  static inline const std::string LEVEL_4 = "Hopper";
  static inline const std::string LEVEL_5 = "No Touchy";
  static inline const std::string LEVEL_6 = "Shapes";
  static inline const std::string LEVEL_7 = "Feed Me";
  static inline const std::string LEVEL_8 = "Tele Collect";
  static inline const std::string LEVEL_9 = "Scitter Scatter";
  static inline const std::string LEVEL_10 = "Lanes";
  static inline const std::string LEVEL_11 = "Twisted";
  static inline const std::string LEVEL_12 = "Out To Get You";
  static inline const std::string LEVEL_13 = "Cave In";
  static inline const std::string LEVEL_14 = "Downfall";
  static inline const std::string LEVEL_15 = "Rollers From Hell";
  static inline const std::string LEVEL_16 = "Simple";
  static inline const std::string LEVEL_17 = "Debris";
  static inline const std::string LEVEL_18 = "High Tower";
  static inline const std::string LEVEL_19 = "Jumble";
  // Here "to the" is lower case, while LEVEL_1 has a capital "The"; string comparison is
  // case-sensitive, so use the constants.
  static inline const std::string LEVEL_20 = "Back to the Beginning";
  static inline const std::string LEVEL_21 = "Constructs";
  static inline const std::string LEVEL_22 = "Temple";
  static inline const std::string LEVEL_23 = "Explode";
  static inline const std::string LEVEL_24 = "Unfinished";
  static inline const std::string LEVEL_25 = "Obstacle Course";
  static inline const std::string LEVEL_26 = "Storage";
  static inline const std::string LEVEL_27 = "Shrapnel";
  static inline const std::string LEVEL_28 = "Dodger Field";
  static inline const std::string LEVEL_29 = "Break Through";
  static inline const std::string LEVEL_30 = "Down We Go";
  static inline const std::string LEVEL_31 = "Crossroads";
  static inline const std::string LEVEL_32 = "Dominos";
  static inline const std::string LEVEL_33 = "Golden Gate";
  static inline const std::string LEVEL_34 = "Protectors";
  // Position 35, teased when completed levels plus gold gems reach 33.
  static inline const std::string LEVEL_35 = "Surfs Up";

  // Hard (bonus) levels: BONUS_LEVEL_n sits at position 35 + n.
  static inline const std::string BONUS_LEVEL_1 = "It's Raining";
  // Position 35 + 2 = 37, the first hard level announced on its own, because position 36 opens
  // with the group.
  static inline const std::string BONUS_LEVEL_2 = "Divided";
  static inline const std::string BONUS_LEVEL_3 = "Consume";
  static inline const std::string BONUS_LEVEL_4 = "Slider";
  static inline const std::string BONUS_LEVEL_5 = "Lever";
  static inline const std::string BONUS_LEVEL_6 = "Falling Bridges";
  static inline const std::string BONUS_LEVEL_7 = "Coniption";
  static inline const std::string BONUS_LEVEL_8 = "Demolition Gauntlet";
  static inline const std::string BONUS_LEVEL_9 = "Tele Maze";
  static inline const std::string BONUS_LEVEL_10 = "Balance Beams";
  static inline const std::string BONUS_LEVEL_11 = "Consumer City";
  static inline const std::string BONUS_LEVEL_12 = "Suspended";
  static inline const std::string BONUS_LEVEL_13 = "Warehouse";
  static inline const std::string BONUS_LEVEL_14 = "Jumpy";
  static inline const std::string BONUS_LEVEL_15 = "Omg";
  static inline const std::string BONUS_LEVEL_16 = "Holy Cow";
  static inline const std::string BONUS_LEVEL_17 = "Mines";
  static inline const std::string BONUS_LEVEL_18 = "Traps";
  // Position 54. The name is punctuation only, so code that handles level names can't assume
  // letters.
  static inline const std::string BONUS_LEVEL_19 = "=)";
  static inline const std::string BONUS_LEVEL_20 = "Race";
  static inline const std::string BONUS_LEVEL_21 = "Push Blocks";
  static inline const std::string BONUS_LEVEL_22 = "Towers";
  static inline const std::string BONUS_LEVEL_23 = "Labyrinth";
  static inline const std::string BONUS_LEVEL_24 = "The Chase";
  static inline const std::string BONUS_LEVEL_25 = "Ballerina";
  static inline const std::string BONUS_LEVEL_26 = "Ball Pool";
  // Position 35 + 27 = 62, the last level. It is teased when the hard count is 25, as 36 + 25 + 1
  // = 62.
  static inline const std::string BONUS_LEVEL_27 = "Tippy";

  // Menu, notice and splash scenes, loaded by name.
  static inline const std::string PRE_SPLASH = "Pre Splash";
  static inline const std::string SPLASH_SCREEN = "Splash Screen";
  static inline const std::string MAIN_MENU = "Main Menu";
  static inline const std::string OPTIONS_MENU = "Options Menu";
  static inline const std::string BALL_SKINS = "Ball Skins";
  static inline const std::string PAUSE_MENU = "Pause Menu";
  static inline const std::string BONUS_LEVEL_NOTICE = "Open Bonus Levels";
  static inline const std::string CONFIRM_LOGIN_NOTICE = "Confirm Login";
  // LoginNotice::OnClickNo unloads by this text, so it must match the scene's name or the close
  // button won't reach the notice. The value differs from the constant's name.
  static inline const std::string LOGIN_NOTICE = "Login Failed Notice";
  static inline const std::string LEVEL_TITLE = "Level Title";
  static inline const std::string TIPS_MENU = "Tips Menu";
  static inline const std::string HIGHSCORES_MENU = "Highscores Menu";
  // A different scene from TIPS_MENU, whose text is contained in this one; compare whole names.
  static inline const std::string TUTORIAL_TIPS_MENU = "Tutorial Tips Menu";
  static inline const std::string CONFIRM_REWARD_VIDEO_MENU = "Confirm Reward Video";
  static inline const std::string EASY_LEVEL_MENU = "Easy Level Menu";
  static inline const std::string HARD_LEVEL_MENU = "Hard Level Menu";
  static inline const std::string AWARDS = "Awards";
  // The finale is identified by this name and also by index in INT_OF_FINALE; keep both pointing
  // at the same scene.
  static inline const std::string FINALE = "Finale";

  // Music tracks, sound clips loaded by name.
  static inline const std::string MUSIC_1 = "Beta Testing";
  static inline const std::string MUSIC_2 = "Dawn";
  static inline const std::string MUSIC_3 = "Fast";
  static inline const std::string MUSIC_4 = "Gauntlet";
  static inline const std::string MUSIC_5 = "Island";
  static inline const std::string MUSIC_6 = "No Time";
  static inline const std::string MUSIC_7 = "Pleasant Pastures";
  static inline const std::string MUSIC_8 = "Sweet";
  static inline const std::string MUSIC_9 = "Thinking";
  // This type holds no track count, so adding an eleventh constant does not by itself put the
  // track into use.
  static inline const std::string MUSIC_10 = "Virgo";

  // Tutorial pop-up names; each selects a tip text.
  static inline const std::string TUT_PRECISION = "Precision";
  static inline const std::string TUT_GOLD_GEMS = "Gold Gems";
  static inline const std::string TUT_JUMP = "Jump";
  static inline const std::string TUT_GOAL = "Goal";
  static inline const std::string TUT_FALL = "Fall";
  static inline const std::string TUT_BLOCKS = "Blocks";
  static inline const std::string TUT_CONTROLS = "Controls";
  static inline const std::string TUT_CONSUMERS = "Consumers";
  static inline const std::string TUT_DESTROYERS = "Destroyers";
  // "Jump" is also a pop-up name and a prefix of this one, so a lookup has to match the whole
  // string.
  static inline const std::string TUT_JUMP_SPEED = "Jump Speed";
  static inline const std::string TUT_HOLES = "Holes";
  static inline const std::string TUT_CHASERS = "Chasers";
  static inline const std::string TUT_TELEBLOCKS = "Teleblocks";
  static inline const std::string TUT_TELEPORTS = "Teleports";
  static inline const std::string TUT_GLASS = "Glass";
  static inline const std::string TUT_TNT = "TNT";
  static inline const std::string TUT_GIANT = "Giant";

  // Ball skins, in skin-number order (skins are chosen by number, not by these names).
  static inline const std::string BALL_MATRIX = "Matrix";
  // Skin 1, the first that needs an unlock key; the house ad treats it as due after 3 * 1 = 3
  // completed levels.
  static inline const std::string BALL_FIREBALL = "Fireball";
  static inline const std::string BALL_DIE = "Die";
  static inline const std::string BALL_BILLIARD = "Billiard";
  static inline const std::string BALL_EYE = "Eye";
  static inline const std::string BALL_BEACH = "Beach";
  static inline const std::string BALL_SPARK = "Spark";
  static inline const std::string BALL_BUCKY = "Bucky";
  static inline const std::string BALL_WOOD = "Wood";
  static inline const std::string BALL_WHEEL = "Wheel";
  static inline const std::string BALL_BUBBLE = "Bubble";
  static inline const std::string BALL_SPIKE = "Spike";
  static inline const std::string BALL_PENGUIN = "Penguin";
  static inline const std::string BALL_YOYO = "Yoyo";
  static inline const std::string BALL_BANANA = "Banana";
  static inline const std::string BALL_SOCCER = "Soccer";
  static inline const std::string BALL_SPIRIT = "Spirit";
  // Skin 17, due after 3 * 17 = 51 of the 62 levels. A further skin needs a constant here, an
  // entry at the end of BallSkinNames::skinNames and a higher SKIN_COUNT.
  static inline const std::string BALL_CHICKEN = "Chicken";

  // Medals: stored per level and passed to the scorer as prize names.
  static inline const std::string GOLD_MEDAL = "Gold Medal";
  // Medal texts are part of the saved data, so a changed text no longer equals what older saves
  // hold.
  static inline const std::string SILVER_MEDAL = "Silver Medal";
  static inline const std::string BRONZE_MEDAL = "Bronze Medal";

  // Prize names passed to Scoring.AddPrize.
  static inline const std::string PURPLE_GEM_PRIZE = "purpleGemPrize";
  // This value starts with a capital, unlike the other two prize names, and case counts when
  // strings are compared.
  static inline const std::string EXPLODE_BLOCK_PRIZE = "ExplodeBlockPrize";
  static inline const std::string GOLD_GEM_PRIZE = "goldGemPrize";  // never passed: added to the bonus directly

  // Exposed decibel parameters of the audio mixer.
  static inline const std::string MUSIC_VOLUME = "musicVolume";
  static inline const std::string SOUND_VOLUME = "soundVolume";

  // Fixed keys of the preferences store (composed keys: pref_keys.h).
  static inline const std::string MUSIC_VOLUME_KEY = "musicVolumeKey";
  // The "Key" ending separates the stored setting from the mixer parameter "soundVolume". Both are
  // plain strings, so the compiler won't notice if one is passed for the other.
  static inline const std::string SOUND_VOLUME_KEY = "soundVolumeKey";
  static inline const std::string CONTROL_DIRECTION = "ControlDirection";
  static inline const std::string CONTROLLER_KEY = "ControllerKey";  // no code reads or writes it
  static inline const std::string HIGH_SCORE = "highScore";
  static inline const std::string PREVIOUS_HIGH_SCORE = "previousHighScore";
  // The value reads "LevelStars" where the constant reads LEVELS_STAR, so a key typed from the
  // constant's name would miss the saved entry.
  static inline const std::string BONUS_LEVELS_STAR = "BonusLevelStars";
  static inline const std::string SKINS_STAR = "SkinsStar";
  static inline const std::string LEADERBOARD_STAR = "LeaderboardStar";
  static inline const std::string EASY_LEVEL_COLLECTED_GOLD_GEMS = "EasyLevelCollectedGoldGems";
  // Added to the completed hard levels when the next bonus level is worked out: 3 completed and 1
  // gem give 36 + 4 + 1 = 41, bonus level 6.
  static inline const std::string HARD_LEVEL_COLLECTED_GOLD_GEMS = "HardLevelCollectedGoldGems";
  // The spaces belong to the key. A key that isn't found reads as 0 in the house ads, so after a
  // changed text a player with 20 levels would be teased level 2 again, gems aside.
  static inline const std::string NUMBER_OF_EASY_LEVELS_COMPLETED = "Number of Easy Levels Completed";
  // Counts toward skins together with the easy total: 35 easy and 4 hard make 39, which is where
  // skin 13 falls due.
  static inline const std::string NUMBER_OF_HARD_LEVELS_COMPLETED = "Number of Hard Levels Completed";
  static inline const std::string CHOSEN_PLAYER_KEY = "Chosen Player Key";
};

}  // namespace game
