// json_document.cpp -- parse with a depth guard; line and column from a byte offset.
#include "platform/core/json_document.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace gr {

namespace {

// Parses JSON text or files into a document, turning each parser exception into a failed Result
// with the file name and, where known, the line and column. The helpers here work out that
// position and trim the library's wording. The value helpers further down let loaders check
// numbers and quote bad values without throwing on a wrong type.
struct TooDeep {};

std::string lineAndColumn(const std::string& text, std::size_t byte) {
  std::size_t line = 1, col = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    // Both counts start at 1 and columns count bytes. For the text "{", newline, space, "x",
    // offset 3 gives "2:2".
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return std::to_string(line) + ":" + std::to_string(col);
}

// nlohmann's words without its "[json.exception...]" prefix.
std::string causeOf(const nlohmann::json::exception& e) {
  std::string what = e.what();
  const auto close = what.find("] ");
  return close == std::string::npos ? what : what.substr(close + 2);
}

// An overflowing number is reported without an offset: find its text for the line.
std::size_t offsetOfQuoted(const std::string& text, const std::string& cause) {
  const auto open = cause.find('\'');
  // With no opening quote, npos is carried on, so one test below covers both missing quotes.
  const auto close = open == std::string::npos ? open : cause.find('\'', open + 1);
  if (close == std::string::npos) return std::string::npos;
  return text.find(cause.substr(open + 1, close - open - 1));
}

}  // namespace

Result parseJsonText(const std::string& text, const std::string& file, nlohmann::json& out) {
  const nlohmann::json::parser_callback_t guard = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > kMaxJsonDepth) throw TooDeep{};
    return true;
  };
  try {
    // The last two arguments turn exceptions on and let comments through. A throw skips the
    // assignment, so each handler sets `out` to null, and no caller finds an earlier document in
    // it.
    out = nlohmann::json::parse(text, guard, true, true);
  } catch (const TooDeep&) {
    out = nullptr;
    return Result::fail(file + ": bad JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  } catch (const nlohmann::json::parse_error& e) {
    out = nullptr;
    std::string what = causeOf(e);
    if (const auto pos = what.find("parse error"); pos != std::string::npos) what = what.substr(pos);
    // parse_error derives from the general exception below, so its handler must come first; it
    // alone carries a byte offset.
    return Result::fail(file + ":" + lineAndColumn(text, e.byte) + ": bad JSON: " + what);
  } catch (const nlohmann::json::exception& e) {  // a number too big for a double
    out = nullptr;
    const std::string cause = causeOf(e);
    const std::size_t at = offsetOfQuoted(text, cause);
    const std::string where = at == std::string::npos ? "" : ":" + lineAndColumn(text, at);
    return Result::fail(file + where + ": bad JSON: " + cause);
  }
  return Result::ok();
}

Result parseJsonFile(const std::string& file, nlohmann::json& out, const std::string& shownAs) {
  const std::string& shown = shownAs.empty() ? file : shownAs;
  // Binary mode keeps line endings as they are, so offsets match the bytes of the file.
  std::ifstream in(file, std::ios::binary);
  if (!in) return Result::fail(shown + ": cannot open the file");
  std::stringstream ss;
  ss << in.rdbuf();
  return parseJsonText(ss.str(), shown, out);
}

std::string contentRelative(const std::string& file, const std::string& contentDir) {
  std::string dir = contentDir;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // The character after the folder must be a slash: with "content", "content/a.json" becomes
  // "a.json" but "content2/a.json" stays whole. The size test comes first and keeps that index in
  // range.
  if (dir.empty() || file.size() <= dir.size() + 1 || file.compare(0, dir.size(), dir) != 0 || file[dir.size()] != '/')
    return file;
  return file.substr(dir.size() + 1);
}

std::optional<float> jsonFloat(const nlohmann::json& j) {
  if (!j.is_number()) return std::nullopt;
  const double d = j.get<double>();
  // Checked before the cast, which is undefined for a value a float can't hold: 1e39 fits a double
  // but is refused here.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

std::optional<long long> jsonWhole(const nlohmann::json& j, long long lo, long long hi) {
  if (j.is_number_unsigned()) {
    const auto u = j.get<unsigned long long>();
    // The comparison is made unsigned, so a value above the long long range is refused before the
    // cast. A negative `hi` is caught first, since as unsigned it would turn into a huge limit.
    if (hi < 0 || u > static_cast<unsigned long long>(hi)) return std::nullopt;
    return static_cast<long long>(u);
  }
  // A number written as 3.0 is stored as floating point and is refused here, though its value is
  // whole.
  if (!j.is_number_integer()) return std::nullopt;
  const auto v = j.get<long long>();
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

std::string jsonExcerpt(const nlohmann::json& value) {
  // Invalid UTF-8 is replaced, because the default handler would throw while a message is being
  // built.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kExcerptChars) text = text.substr(0, kExcerptChars) + "...";
  return text;
}

std::string jsonTypeName(const nlohmann::json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

}  // namespace gr
