// collider.cpp -- a collider joins the engine's physics world while it is enabled.
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace gr {

// Signs a collider in and out of the physics world as it is enabled and disabled, and finds its
// body and its world box. An engine without physics is tolerated throughout: bounds then builds a
// temporary shape to measure.
void Collider::onEnable() {
  if (Physics* p = Physics::find(engine())) p->world().colliderEnabled(*this);
}

void Collider::onDisable() {
  if (link_.id == 0) return;
  if (Physics* p = Physics::find(engine())) p->world().colliderDisabled(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // The walk starts at the collider's own object; a disabled body is passed over and the search
  // goes on to the parents.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  if (!isActiveAndEnabled()) return {};
  if (Physics* p = Physics::find(engine()); p && p->world().registered(*this)) return p->world().boundsOf(*this);
  // No physics world: measure a shape made for the purpose.
  MeshCache meshes;
  std::string problem;
  const ShapeDescription d = shapeDescription();
  BuiltShape s = makeShape(d, transform().lossyScale(), false, meshes, problem);
  if (!s.shape) return {};
  btVector3 mn, mx;
  // The centre goes through the full transform, so the object's scale and rotation also move an
  // off-centre shape.
  s.shape->getAabb(toBt(transform().transformPoint(d.center), transform().rotation()), mn, mx);
  return Bounds{fromBt(mn), fromBt(mx)};
}

}  // namespace gr
