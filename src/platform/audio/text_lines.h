// text_lines.h -- splits a description file into numbered lines of words.
//
// Shared by the sound and song parsers. A word starting with `#` starts a comment
// (inside a word it is a sharp: F#4), double quotes keep
// a name with spaces as one word. Parsers report a malformed line by throwing
// DescriptionError from inside the parse; the public parse functions catch it
// and return "file:line: cause", so no exception ever leaves the audio library.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gr::audio {

struct DescriptionError {
  std::string message;  // already "file:line: cause"
};

struct TextLine {
  int number = 0;
  std::vector<std::string> words;
  bool quoted(size_t i) const;  // word i was written in quotes
  std::vector<bool> wasQuoted;
};

// Splits the text; throws DescriptionError for an unterminated quote.
std::vector<TextLine> splitLines(std::string_view text, const std::string& file);

// Reads the words of one line with errors that name the file and the line.
class LineReader {
 public:
  LineReader(const std::string& file, const TextLine& line) : file_(file), line_(line) {}

  [[noreturn]] void fail(const std::string& cause) const;
  size_t size() const { return line_.words.size(); }
  const std::string& word(size_t i) const;  // fails if missing
  bool has(size_t i) const { return i < line_.words.size(); }
  // Accepts 0.25, -6, 3/8; refuses anything beyond +-kMaxNumber (a stated limit of
  // every number in these files, so later casts to float or int are always defined).
  static constexpr double kMaxNumber = 1e7;
  double number(size_t i, const char* what) const;
  int integer(size_t i, const char* what) const;
  void expectCount(size_t min, size_t max, const char* usage) const;
  int lineNumber() const { return line_.number; }
  const std::string& file() const { return file_; }

 private:
  const std::string& file_;
  const TextLine& line_;
};

std::string locate(const std::string& file, int line, const std::string& cause);

// Parses a number such as "0.25", "-6" or "3/8"; false if it is not one.
bool parseNumber(const std::string& s, double& out);

}  // namespace gr::audio
