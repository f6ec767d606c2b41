// sprite_library.h -- named sprites: vector drawings in content/sprites/NAME.json.
//
//   {"size": [128, 128], "shapes": [
//     {"type": "circle", "centre": [64, 64], "radius": 60, "color": "#ffd23f"},
//     {"type": "star", "centre": [64, 66], "outer": 48, "inner": 20, "points": 5, "color": "#fff6c2"},
//     {"type": "rect", "position": [8, 8], "size": [40, 20], "radius": 6, "color": "#202020"},
//     {"type": "ring", "centre": [64, 64], "radius": 50, "thickness": 6, "from": 0, "to": 360},
//     {"type": "polygon", "points": [[0, 0], [10, 0], [5, 8]]},
//     {"type": "line", "points": [[0, 0], [10, 10]], "thickness": 3},
//     {"type": "icon", "name": "lock", "position": [40, 40], "size": [48, 48]}
//   ]}
// Coordinates are in the sprite's own units, y down; "color" defaults to white and
// "erase": true cuts a shape out. Files are read once per process and kept.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ui/vector_shape.h"

namespace gr {

class SpriteLibrary {
 public:
  // The process-wide library.
  static SpriteLibrary& global();

  // The sprite NAME under contentDir/sprites/; null with `error` naming the file and
  // what is wrong when it is missing or malformed.
  std::shared_ptr<const VectorDrawing> find(const std::string& contentDir, const std::string& name, std::string& error);
  // Registers a sprite from JSON text (tests, generated sprites).
  bool add(const std::string& name, const nlohmann::json& doc, std::string& error);

 private:
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const VectorDrawing>> byName_;
};

// Parses a drawing document; false with `error` (naming `where`) when malformed.
bool parseVectorDrawing(const nlohmann::json& doc, const std::string& where, VectorDrawing& out, std::string& error);

}  // namespace gr
