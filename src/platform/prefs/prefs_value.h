// prefs_value.h -- one stored preference: a 32-bit int, a 32-bit float or a string.
//
// The three types stay distinct: an int 1 and a float 1.0 are different values,
// and a reader asking for one type never sees a value of another.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace gr {

enum class PrefType { Int, Float, String };

// Alternatives in PrefType order, so index() converts to PrefType.
using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefEntry {
  std::string key;
  PrefValue value;
};

inline PrefType typeOf(const PrefValue& value) {
  return static_cast<PrefType>(value.index());
}

// "int", "float", "string": the names used on disk and on the command line.
std::string_view prefTypeName(PrefType type);
std::optional<PrefType> prefTypeFromName(std::string_view name);

// Text form of a value: decimal int, shortest round-trip float, the string itself.
std::string formatPrefValue(const PrefValue& value);

// Reads text as a value of the given type; the whole text must parse and fit.
std::optional<PrefValue> parsePrefValue(PrefType type, std::string_view text);

// Same type and the same bits (so -0.0 differs from 0.0 and a NaN equals itself).
bool samePrefValue(const PrefValue& a, const PrefValue& b);

}  // namespace gr
