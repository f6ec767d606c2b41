// slab.h -- a floor piece sized in world units: a flat slab or a ramp, with a darker
// trim around its top and, on a deck, a plane-detector volume fitted to it.
//
// A flat slab's object position is the centre of its top face; `size` is its width (x),
// thickness (y) and depth (z). A ramp is given by the two ends of its top's centre line
// (`from`, `to`, in its parent's space) and `size.x` as its width. When the slab first
// wakes it sets its own transform, its "Trim" child and its trigger volume; nothing in
// a level file repeats those numbers. A `disc` is round (a cylinder mesh, two units
// tall, and collider): `size.x` is its diameter.
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"

namespace game {

class Slab : public gr::Component {
 public:
  gr::Vec3 size{4.0f, 1.0f, 4.0f};
  gr::Vec3 from{0.0f};
  gr::Vec3 to{0.0f};
  float trim = 0.35f;           // rim width on each side of the top
  float trimDrop = 0.15f;       // how far the rim sits under the top
  std::string material;         // the top's look; empty keeps the template's
  std::string trimMaterial;     // the rim's look; empty keeps the template's
  std::string belowMaterial;    // a deck's look from below; empty: `material` + "Below"
  bool disc = false;            // round, on a cylinder mesh
  float detectorMargin = 0.8f;  // a deck's volume reaches this far past its edges
  float detectorHeight = 3.4f;  // and is this tall, centred on the deck

  bool isRamp() const { return from != to; }
  // The mesh's height in its own units: its scale's y is the thickness over this.
  float meshHeight() const { return disc ? 2.0f : 1.0f; }
  // Lays a flat slab of `size` with its top centred on `topCentre` (in its parent's
  // space), turned `yaw` degrees about the vertical, and fits its trim and trigger: for
  // pieces built of slabs (a staircase's steps).
  void placeTop(gr::Vec3 topCentre, float yaw);
  // Height of the top surface straight above or below (x, z), when that point lies on it.
  std::optional<float> topAt(float x, float z) const;

 protected:
  void awake() override;

 private:
  void placeFlat();
  void placeRamp();
  void fitChildren();
};

}  // namespace game
