// prefs_value.cpp -- names, text form and comparison of preference values.
#include "platform/prefs/prefs_value.h"

#include <array>
#include <bit>
#include <charconv>

namespace gr {

namespace {

// Turns preference values into text and back, and compares them. Each conversion branches on
// PrefType, and the two number types share one templated parser and formatter. The names stand in
// PrefType order because prefTypeName and prefTypeFromName cast between position and enum value.
constexpr std::array<std::string_view, 3> kTypeNames = {"int", "float", "string"};

template <class T>
std::optional<PrefValue> parseNumber(std::string_view text) {
  T number{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, number);
  // A partial parse is refused: "12x" stops before the end, and "3000000000" as an int is out of
  // range. A leading space or plus sign fails too.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return PrefValue(number);
}

template <class T>
std::string formatNumber(T number) {
  std::array<char, 32> buffer{};
  auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
  // A failed conversion gives an empty string.
  return std::string(buffer.data(), ec == std::errc() ? ptr : buffer.data());
}

}  // namespace

std::string_view prefTypeName(PrefType type) {
  return kTypeNames[static_cast<size_t>(type)];
}

std::optional<PrefType> prefTypeFromName(std::string_view name) {
  for (size_t i = 0; i < kTypeNames.size(); ++i)
    if (kTypeNames[i] == name) return static_cast<PrefType>(i);
  return std::nullopt;
}

std::string formatPrefValue(const PrefValue& value) {
  switch (typeOf(value)) {
    case PrefType::Int:
      return formatNumber(std::get<std::int32_t>(value));
    case PrefType::Float:
      return formatNumber(std::get<float>(value));
    case PrefType::String:
      return std::get<std::string>(value);
  }
  return {};
}

std::optional<PrefValue> parsePrefValue(PrefType type, std::string_view text) {
  switch (type) {
    case PrefType::Int:
      return parseNumber<std::int32_t>(text);
    case PrefType::Float:
      return parseNumber<float>(text);
    case PrefType::String:
      return PrefValue(std::string(text));
  }
  return std::nullopt;
}

bool samePrefValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  // Plain == would call a NaN different from itself, and PrefsStore::set would then write the same
  // NaN again each time.
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace gr
