// json_document.h -- reading any content file written as JSON with comments, within the
// limits every loader shares, and quoting bad values briefly in messages.
//
// Invariant: parsing never throws and never recurses deeper than kMaxJsonDepth levels
// of arrays and objects; a failure names the file, the line and column when known,
// and the cause. Numbers too large for a double are refused, not turned into infinity.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"

namespace gr {

// Deeper nesting than this is refused at parse time, so every later walk (loaders,
// messages, copies) stays far from the end of the stack.
inline constexpr int kMaxJsonDepth = 64;
// The most characters of a bad value a message quotes.
inline constexpr std::size_t kExcerptChars = 48;

Result parseJsonText(const std::string& text, const std::string& file, nlohmann::json& out);
// Messages name the file as `shownAs` when given (a name relative to the content folder).
Result parseJsonFile(const std::string& file, nlohmann::json& out, const std::string& shownAs = "");

// How messages name a file: relative to the content folder when it lies in it
// ("templates/Level/Slab.json"), as given otherwise.
std::string contentRelative(const std::string& file, const std::string& contentDir);

// A number as a finite float; nullopt for a non-number or one out of a float's range.
std::optional<float> jsonFloat(const nlohmann::json& j);
// A whole number within [lo, hi]; nullopt otherwise (fractions, huge values, non-numbers).
std::optional<long long> jsonWhole(const nlohmann::json& j, long long lo, long long hi);

// The value as JSON text, cut to kExcerptChars with "..." when longer.
std::string jsonExcerpt(const nlohmann::json& value);
// "null", "a number", "an array"...
std::string jsonTypeName(const nlohmann::json& j);

}  // namespace gr
