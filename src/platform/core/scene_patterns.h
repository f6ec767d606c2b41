// scene_patterns.h -- object definitions that stand for many objects: a repeat with a
// step, a tile map with a legend, and a seeded scatter. The builder expands them into
// plain definitions before building, so copies obey every rule a written object does.
//
//   {"template": "Level/Gem", "position": [0, 0, 10],
//    "repeat": {"count": 3, "step": [0, 0, 8], "name": "Gem {i}", "first": 1}}
//   "repeat" may also be a list of such specs: a grid, named with {i}, {j}, ...
//
//   {"tiles": {"cell": 2, "origin": [x, y, z], "rows": ["##G#", "#..#"],
//              "legend": {"#": "Level/Block", "G": {"template": "Level/Gem", "name": "Gem {n}"}}}}
//   Row 0 is the top of the picture seen from above (highest z); columns run along +x.
//   "origin" is the centre of the top-left cell; "cell" is a size or [x, z]. A space
//   and "." are empty unless the legend names them. In a tile's name {n} counts the
//   tiles of its character in reading order, {r} and {c} are its row and column.
//
//   {"template": "Decor/Island", "scatter": {"seed": 7, "count": 6,
//     "ring": {"centre": [0, -12, 20], "radius": [14, 22]} | "area": {"min": [x, z], "max": [x, z], "y": -12},
//     "height": [-2, 2], "scale": [0.9, 1.5], "turn": [0, 360], "spacing": 5,
//     "pick": ["Decor/Tree", "Decor/Pine"], "name": "Island {i}"}}
//   Positions, sizes and turns are drawn from the seed alone: the same file always gives
//   the same scenery. "spacing" keeps copies that far apart on the ground plane.
//
// Invariant: expansion is pure (JSON in, JSON out); a malformed pattern fails through
// the load context with the JSON path of the faulty key.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/load_context.h"

namespace gr {

// True when `def` holds "repeat", "tiles" or "scatter".
bool isPattern(const nlohmann::json& def);

// The plain definitions a pattern stands for, in order. Each comes with the path part
// that locates it in messages ("repeat[2]", "tiles[1,4]", "scatter[0]").
struct ExpandedObject {
  nlohmann::json def;
  std::string where;
};
std::vector<ExpandedObject> expandPattern(const nlohmann::json& def, LoadContext& ctx);

}  // namespace gr
