// pref_keys.cpp -- the composed preference keys.
#include "vocabulary/pref_keys.h"

#include "vocabulary/global_constants.h"

namespace game {

// Position 7 gives "LEVEL_7_TIME_KEY". knownType takes the same shape apart, so the two must
// change together, and values already saved are found only under the old text.
std::string PrefKeys::timeKey(int position) {
  return "LEVEL_" + std::to_string(position) + "_TIME_KEY";
}

std::string PrefKeys::scoreKey(int position) {
  return std::to_string(position) + "_SCORE";
}

std::string PrefKeys::medalKey(const std::string& sceneName) {
  return sceneName + "_MEDAL";
}

std::string PrefKeys::goldGemKey(const std::string& sceneName) {
  return sceneName + "GoldKey";
}

std::string PrefKeys::skinUnlockKey(int skin) {
  return "BUTTON_" + std::to_string(skin) + "_UNLOCKED";
}

namespace {
// The tail must follow at least one character: "_MEDAL" alone is no medal key.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
bool isDecimal(const std::string& s, std::size_t from, std::size_t to) {
  // An empty or reversed range has no number in it. "LEVEL_TIME_KEY" matches both prefix and tail
  // by sharing an underscore, but gives the range 6 to 5 and is refused here.
  if (from >= to) return false;
  for (std::size_t i = from; i < to; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}
}  // namespace

std::optional<gr::PrefType> PrefKeys::knownType(const std::string& key) {
  using G = GlobalConstants;
  for (const std::string* k :
       {&G::HIGH_SCORE, &G::PREVIOUS_HIGH_SCORE, &G::BONUS_LEVELS_STAR, &G::SKINS_STAR, &G::LEADERBOARD_STAR,
        &G::EASY_LEVEL_COLLECTED_GOLD_GEMS, &G::HARD_LEVEL_COLLECTED_GOLD_GEMS, &G::NUMBER_OF_EASY_LEVELS_COMPLETED,
        &G::NUMBER_OF_HARD_LEVELS_COMPLETED, &G::CHOSEN_PLAYER_KEY, &G::CONTROL_DIRECTION})
    if (key == *k) return gr::PrefType::Int;
  if (key == G::MUSIC_VOLUME_KEY || key == G::SOUND_VOLUME_KEY) return gr::PrefType::Float;
  if (key == TUT_TIP_TEXT || endsWith(key, "_MEDAL")) return gr::PrefType::String;
  if (endsWith(key, "GoldKey")) return gr::PrefType::Int;
  const std::size_t n = key.size();
  // The prefix has 6 characters and the tail 9: "LEVEL_12_TIME_KEY" has 17, so the digits are at 6
  // and 7. endsWith runs first, which keeps n - 9 from wrapping below zero.
  if (key.starts_with("LEVEL_") && endsWith(key, "_TIME_KEY") && isDecimal(key, 6, n - 9)) return gr::PrefType::Int;
  if (key.starts_with("BUTTON_") && endsWith(key, "_UNLOCKED") && isDecimal(key, 7, n - 9)) return gr::PrefType::Int;
  if (endsWith(key, "_SCORE") && isDecimal(key, 0, n - 6)) return gr::PrefType::Int;
  return std::nullopt;
}

}  // namespace game
