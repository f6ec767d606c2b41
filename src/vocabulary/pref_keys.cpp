// pref_keys.cpp -- the composed preference keys.
#include "vocabulary/pref_keys.h"

namespace gr {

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

}  // namespace gr
