// steps.h -- a staircase in world units: from its foot to its head, as wide as asked,
// in a given number of steps or steps of a given rise. Each step is a copy of a slab
// template (its own trim and, on a deck, its plane detector) that the staircase sizes
// and places when it wakes, so a level file holds only the two ends.
//
// `from` is the centre of the first step's front edge at the height of the floor it
// rises from; `to` the centre of the last step's back edge at its top (the floor it
// leads to), in the staircase's parent's space. The steps reach `thickness` below the
// foot, one block each, touching and never overlapping. A staircase that cannot be laid
// (no run, a head not above the foot) is a content fault naming the file and object.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/template_ref.h"

namespace game {

class Steps : public gr::Component {
 public:
  gr::Vec3 from{0.0f};
  gr::Vec3 to{0.0f};
  float width = 4.0f;
  int count = 0;                       // how many steps; 0: as many as `rise` gives
  float rise = 0.25f;                  // a step's rise when `count` is 0 (rounded to fit the ends)
  float thickness = 1.0f;              // how far below the foot the steps reach
  gr::TemplateRef step{"Level/Slab"};  // what a step is a copy of: a template with a Slab
  float trim = 0.35f;                  // the steps' rim, as a slab's
  float trimDrop = 0.15f;
  std::string material;  // the steps' looks; empty keeps the template's
  std::string trimMaterial;

  // How many steps the staircase lays (at least 1).
  int stepCount() const;

 protected:
  void awake() override;
};

}  // namespace game
