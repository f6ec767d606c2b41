// text_lines.cpp -- line splitting and number reading for description files.
#include "platform/audio/text_lines.h"

#include <charconv>
#include <cmath>

namespace gr::audio {

bool TextLine::quoted(size_t i) const {
  return i < wasQuoted.size() && wasQuoted[i];
}

std::string locate(const std::string& file, int line, const std::string& cause) {
  return file + ":" + std::to_string(line) + ": " + cause;
}

// Blank and comment-only lines are counted but not returned, so line numbers match the file and
// each returned line has at least one word, which LineReader::word relies on. The `<=` lets the
// last line end without a newline.
std::vector<TextLine> splitLines(std::string_view text, const std::string& file) {
  std::vector<TextLine> lines;
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    ++number;
    TextLine line;
    line.number = number;
    size_t i = 0;
    while (i < raw.size()) {
      const char c = raw[i];
      // A `#` starts a comment just where a word could begin; inside quotes or within a word, as
      // in C#4, it is kept.
      if (c == '#') break;
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
        continue;
      }
      // The quotes are dropped and `wasQuoted` records them, growing in step with `words`. Spaces
      // and `#` survive inside, but the closing quote must be on the same line.
      if (c == '"') {
        const size_t close = raw.find('"', i + 1);
        if (close == std::string_view::npos) {
          throw DescriptionError{locate(file, number, "unterminated quoted name")};
        }
        line.words.emplace_back(raw.substr(i + 1, close - i - 1));
        line.wasQuoted.push_back(true);
        i = close + 1;
        continue;
      }
      size_t j = i;
      while (j < raw.size() && raw[j] != ' ' && raw[j] != '\t' && raw[j] != '\r') ++j;
      line.words.emplace_back(raw.substr(i, j - i));
      line.wasQuoted.push_back(false);
      i = j;
    }
    if (!line.words.empty()) lines.push_back(std::move(line));
    pos = end + 1;
  }
  return lines;
}

// Accepts a plain number or a fraction, so 3/4 gives 0.75. After a failure `out` may already have
// been written (12x stores 12), so use it only when the result is true.
bool parseNumber(const std::string& s, double& out) {
  const size_t slash = s.find('/');
  if (slash != std::string::npos) {
    double a = 0, b = 0;
    if (!parseNumber(s.substr(0, slash), a) || !parseNumber(s.substr(slash + 1), b) || b == 0) return false;
    out = a / b;
    return true;
  }
  const char* first = s.data();
  const char* last = s.data() + s.size();
  // std::from_chars does not accept a leading plus sign.
  if (first != last && *first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, out);
  // The whole word must be consumed, and the finite test turns away "inf" and "nan", which
  // from_chars reads as numbers.
  return ec == std::errc() && ptr == last && std::isfinite(out);
}

// A bad word quoted in a message, cut short.
std::string excerpt(const std::string& word) {
  return word.size() <= 32 ? word : word.substr(0, 32) + "...";
}

// Throws and so never returns; the callers carry on after their checks without a return of their
// own.
void LineReader::fail(const std::string& cause) const {
  throw DescriptionError{locate(file_, line_.number, cause)};
}

const std::string& LineReader::word(size_t i) const {
  if (i >= line_.words.size()) {
    fail("'" + line_.words.front() + "' needs more values");
  }
  return line_.words[i];
}

double LineReader::number(size_t i, const char* what) const {
  const std::string& w = word(i);
  double v = 0;
  if (!parseNumber(w, v)) fail(std::string(what) + " must be a number, not '" + excerpt(w) + "'");
  if (std::fabs(v) > kMaxNumber) fail(std::string(what) + " is out of range: '" + excerpt(w) + "'");
  return v;
}

int LineReader::integer(size_t i, const char* what) const {
  const double v = number(i, what);
  // Tests the value, not the spelling: 4.0 and 8/2 pass as 4, while 2.5 fails.
  if (v != std::floor(v)) fail(std::string(what) + " must be a whole number, not '" + excerpt(word(i)) + "'");
  return static_cast<int>(v);
}

// The count includes the keyword itself, so `sound "Name"` is 2.
void LineReader::expectCount(size_t min, size_t max, const char* usage) const {
  if (size() < min || size() > max) fail(std::string("expected: ") + usage);
}

}  // namespace gr::audio
