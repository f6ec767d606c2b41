// level_kit_components.cpp -- scene fields of the level kit's pieces.
#include "level/level_kit_components.h"

#include "level/across_ring.h"
#include "level/bottom_plane_fit.h"
#include "level/level_title.h"
#include "level/on_floor.h"
#include "level/ring.h"
#include "level/slab.h"
#include "level/steps.h"
#include "platform/core/reflection.h"

namespace game {

// Gives scene files access to the sizes, places and materials of the level kit's pieces. One
// chained call per type binds each field name to a member, and no methods are registered, so these
// pieces are set up by data alone. registerLevelComponents calls this before it registers the play
// components.
void registerLevelKitComponents() {
  gr::registerComponent<Slab>("Slab")
      .field("size", &Slab::size)
      .field("from", &Slab::from)
      .field("to", &Slab::to)
      .field("trim", &Slab::trim)
      .field("trimDrop", &Slab::trimDrop)
      .field("material", &Slab::material)
      .field("trimMaterial", &Slab::trimMaterial)
      .field("belowMaterial", &Slab::belowMaterial)
      .field("disc", &Slab::disc)
      .field("detectorMargin", &Slab::detectorMargin)
      .field("detectorHeight", &Slab::detectorHeight);
  gr::registerComponent<Steps>("Steps")
      .field("from", &Steps::from)
      .field("to", &Steps::to)
      .field("width", &Steps::width)
      .field("count", &Steps::count)
      .field("rise", &Steps::rise)
      .field("thickness", &Steps::thickness)
      .field("step", &Steps::step)
      .field("trim", &Steps::trim)
      .field("trimDrop", &Steps::trimDrop)
      .field("material", &Steps::material)
      .field("trimMaterial", &Steps::trimMaterial);
  // The trim and material names match those of Slab and Steps, but each type has its own members,
  // so a renamed field must be changed in each chain.
  gr::registerComponent<Ring>("Ring")
      .field("radius", &Ring::radius)
      .field("trim", &Ring::trim)
      .field("trimDrop", &Ring::trimDrop)
      .field("material", &Ring::material)
      .field("trimMaterial", &Ring::trimMaterial);
  gr::registerComponent<AcrossRing>("AcrossRing")
      .field("ring", &AcrossRing::ring)
      .field("bearing", &AcrossRing::bearing)
      .field("thickness", &AcrossRing::thickness)
      .field("height", &AcrossRing::height)
      .field("overhang", &AcrossRing::overhang);
  // With rest set and height 0, a block whose centre is 0.5 above its bottom ends at y 2.5 on a
  // floor at y 2; without rest its centre would be at 2.
  gr::registerComponent<OnFloor>("OnFloor").field("height", &OnFloor::height).field("rest", &OnFloor::rest);
  // Both fields are handles to Text components, not the words themselves; LevelTitle overwrites
  // those texts in awake when its scene is in the catalogue.
  gr::registerComponent<LevelTitle>("LevelTitle")
      .field("number", &LevelTitle::number)
      .field("title", &LevelTitle::title);
  gr::registerComponent<BottomPlaneFit>("BottomPlaneFit")
      .field("depth", &BottomPlaneFit::depth)
      .field("margin", &BottomPlaneFit::margin)
      .field("headroom", &BottomPlaneFit::headroom);
}

}  // namespace game
