// material.h -- how a surface looks: colours, shine, transparency and a procedural
// pattern evaluated in the lit shader (no image files).
//
// A pattern blends three colours: `baseColor` where the pattern is off, `secondaryColor`
// where it is on and `accentColor` for its details (the 8-ball's number circle, an
// eye's pupil, die pips). `emissive` glows everywhere, or only on the pattern's marks
// when `emissiveOnPattern` is set (the green code of "Matrix"). Colours are linear.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace gr {

enum class Pattern : int {
  None = 0,
  Stripes,    // bands along an axis: beach ball, yoyo, banana
  Checker,    // squares, in world-sized cells on boxes
  Noise,      // cloudy value noise: marble, smudges
  Dots,       // polka dots
  Glyphs,     // columns of falling code glyphs
  Label,      // a band of block letters from `text` ("TNT") on every side
  Soccer,     // black pentagons on white, the 12 faces of a dodecahedron
  EightBall,  // a white disc facing +z with `text` in it
  Eye,        // sclera, iris and pupil looking along +z, with veins
  Wood,       // growth rings and grain
  Stone,      // cells of a cobbled stone surface with dark seams
  Hexagons,   // a honeycomb, for buckyballs
  Die,        // pips of a die, 1 to 6 on the six sides of a box
  Fire,       // moving flames, bright where hot
  Swirl,      // twisting spiral arms
  TwoTone,    // two halves split across an axis with a soft seam (penguin belly)
  Bricks,     // courses of bricks with mortar
  Sparkle,    // tiny glints on a facet, for gems and gold
  Tiles,      // laid pieces with joints: paving, planks, plates, panels (see kLitPatterns)
};

struct Material {
  std::string name;
  Color baseColor{0.8f, 0.8f, 0.8f, 1.0f};
  Color secondaryColor{0.1f, 0.1f, 0.1f, 1.0f};
  Color accentColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color emissive{0.0f, 0.0f, 0.0f, 1.0f};  // rgb glow; a (ignored)
  float emissiveIntensity = 1.0f;
  bool emissiveOnPattern = false;
  float shininess = 32.0f;     // Blinn-Phong exponent: 4 is chalk, 256 is polished
  float specular = 0.25f;      // strength of the highlight
  float reflectivity = 0.04f;  // how much sky the surface mirrors at grazing angles
  float opacity = 1.0f;        // below 1 the material is drawn in the transparent pass
  bool unlit = false;          // emissive-only: glows, ignores light and shadow
  bool doubleSided = false;
  bool castShadows = true;
  // A band of `trimColor` this wide (world units) along the edges of every box face,
  // with a bright bevel line at the very edge: floors read as laid pieces. 0: none.
  float trimWidth = 0.0f;
  Color trimColor{0.3f, 0.25f, 0.2f, 1.0f};
  float rim = 0.35f;  // light wrapped round silhouettes, so balls and gems stand off the floor
  Pattern pattern = Pattern::None;
  float patternScale = 1.0f;                   // repeats per unit (boxes) or per ball (spheres)
  Vec4 patternParams{0.5f, 0.0f, 0.0f, 0.0f};  // per pattern: x width/threshold, y axis, z speed, w seed
  std::string text;                            // Label and EightBall: up to 4 block letters

  bool transparent() const { return opacity < 0.999f; }
};

std::optional<Pattern> patternFromName(const std::string& name);
const char* patternName(Pattern p);

// Block letters for Label patterns: 3x5 bits per character, row-major from the top
// left; bit 14 is the top-left cell. Unknown characters are blank.
int glyphBits(char c);

}  // namespace gr
