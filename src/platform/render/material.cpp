// material.cpp -- pattern names and the block-letter table.
#include "platform/render/material.h"

#include <cctype>
#include <utility>

namespace gr {

namespace {
// Holds two lookup tables and the linear searches over them. The pattern table serves both
// directions, so a name from patternName() reads back through patternFromName() to the same
// Pattern. The glyph table packs each block letter into 15 bits, which glyphBits() returns for a
// character of either case. A new Pattern needs a row here, or its name cannot be read and it
// prints as "none".
const std::pair<Pattern, const char*> kPatternNames[] = {
    {Pattern::None, "none"},         {Pattern::Stripes, "stripes"}, {Pattern::Checker, "checker"},
    {Pattern::Noise, "noise"},       {Pattern::Dots, "dots"},       {Pattern::Glyphs, "glyphs"},
    {Pattern::Label, "label"},       {Pattern::Soccer, "soccer"},   {Pattern::EightBall, "eightBall"},
    {Pattern::Eye, "eye"},           {Pattern::Wood, "wood"},       {Pattern::Stone, "stone"},
    {Pattern::Hexagons, "hexagons"}, {Pattern::Die, "die"},         {Pattern::Fire, "fire"},
    {Pattern::Swirl, "swirl"},       {Pattern::TwoTone, "twoTone"}, {Pattern::Bricks, "bricks"},
    {Pattern::Sparkle, "sparkle"},   {Pattern::Tiles, "tiles"},
};

// 3 columns x 5 rows, top row first. Written out as rows so the letters can be read.
constexpr int rows(int r0, int r1, int r2, int r3, int r4) {
  // Each row takes three bits, with its left cell in the highest one, so r0 fills bits 14 to 12
  // and r4 bits 2 to 0. 'T' is 111, 010, 010, 010, 010, which packs to octal 72222. A row value
  // above 7 would spill into the row above.
  return (r0 << 12) | (r1 << 9) | (r2 << 6) | (r3 << 3) | r4;
}
// Letter keys must be upper case, because glyphBits() converts its argument before searching.
const std::pair<char, int> kGlyphs[] = {
    {'A', rows(0b010, 0b101, 0b111, 0b101, 0b101)}, {'B', rows(0b110, 0b101, 0b110, 0b101, 0b110)},
    {'C', rows(0b011, 0b100, 0b100, 0b100, 0b011)}, {'D', rows(0b110, 0b101, 0b101, 0b101, 0b110)},
    {'E', rows(0b111, 0b100, 0b110, 0b100, 0b111)}, {'F', rows(0b111, 0b100, 0b110, 0b100, 0b100)},
    {'G', rows(0b011, 0b100, 0b101, 0b101, 0b011)}, {'H', rows(0b101, 0b101, 0b111, 0b101, 0b101)},
    {'I', rows(0b111, 0b010, 0b010, 0b010, 0b111)}, {'J', rows(0b001, 0b001, 0b001, 0b101, 0b010)},
    {'K', rows(0b101, 0b101, 0b110, 0b101, 0b101)}, {'L', rows(0b100, 0b100, 0b100, 0b100, 0b111)},
    {'M', rows(0b101, 0b111, 0b111, 0b101, 0b101)}, {'N', rows(0b101, 0b111, 0b111, 0b111, 0b101)},
    {'O', rows(0b010, 0b101, 0b101, 0b101, 0b010)}, {'P', rows(0b110, 0b101, 0b110, 0b100, 0b100)},
    {'Q', rows(0b010, 0b101, 0b101, 0b110, 0b011)}, {'R', rows(0b110, 0b101, 0b110, 0b101, 0b101)},
    {'S', rows(0b011, 0b100, 0b010, 0b001, 0b110)}, {'T', rows(0b111, 0b010, 0b010, 0b010, 0b010)},
    {'U', rows(0b101, 0b101, 0b101, 0b101, 0b111)}, {'V', rows(0b101, 0b101, 0b101, 0b101, 0b010)},
    {'W', rows(0b101, 0b101, 0b111, 0b111, 0b101)}, {'X', rows(0b101, 0b101, 0b010, 0b101, 0b101)},
    {'Y', rows(0b101, 0b101, 0b010, 0b010, 0b010)}, {'Z', rows(0b111, 0b001, 0b010, 0b100, 0b111)},
    {'0', rows(0b111, 0b101, 0b101, 0b101, 0b111)}, {'1', rows(0b010, 0b110, 0b010, 0b010, 0b111)},
    {'2', rows(0b110, 0b001, 0b010, 0b100, 0b111)}, {'3', rows(0b110, 0b001, 0b010, 0b001, 0b110)},
    {'4', rows(0b101, 0b101, 0b111, 0b001, 0b001)}, {'5', rows(0b111, 0b100, 0b110, 0b001, 0b110)},
    {'6', rows(0b011, 0b100, 0b111, 0b101, 0b111)}, {'7', rows(0b111, 0b001, 0b010, 0b010, 0b010)},
    {'8', rows(0b111, 0b101, 0b111, 0b101, 0b111)}, {'9', rows(0b111, 0b101, 0b111, 0b001, 0b110)},
    {'!', rows(0b010, 0b010, 0b010, 0b000, 0b010)}, {'?', rows(0b110, 0b001, 0b010, 0b000, 0b010)},
    {'-', rows(0b000, 0b000, 0b111, 0b000, 0b000)}, {'+', rows(0b000, 0b010, 0b111, 0b010, 0b000)},
};
}  // namespace

// The match is exact, including case: "eightBall" is found, "eightball" is not. The empty result
// lets the caller report the bad name.
std::optional<Pattern> patternFromName(const std::string& name) {
  for (const auto& [p, n] : kPatternNames)
    if (name == n) return p;
  return std::nullopt;
}

const char* patternName(Pattern p) {
  for (const auto& [q, n] : kPatternNames)
    if (p == q) return n;
  return "none";
}

int glyphBits(char c) {
  // std::toupper is undefined for negative values other than EOF, and a plain char may be
  // negative, hence the cast to unsigned char first.
  const char u = char(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& [g, bits] : kGlyphs)
    if (g == u) return bits;
  return 0;
}

}  // namespace gr
