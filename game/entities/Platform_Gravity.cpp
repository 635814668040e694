/*
 * Turns a platform's body dynamic shortly after the first foot contact and destroys the entity at
 * the height limit.
 */
#include "game/entities/Platform_Gravity.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void Platform_Gravity::OnTriggerEnter(eng::Collider& other) {
  // touched_ is never cleared, so the fall is scheduled once however often the feet return.
  if (touched_ || other.entity().tag != "PlayerFeet") return;
  touched_ = true;
  invoke(&Platform_Gravity::setDynamicBody, kDelay);
}

void Platform_Gravity::setDynamicBody() {
  if (auto* rb = entity().getComponent<eng::Rigidbody>()) rb->setBodyType(eng::Rigidbody::BodyType::Dynamic);
}

void Platform_Gravity::Update() {
  if (entity().position().y <= kGoneBelow) scene().destroy(&entity());
}

}  // namespace game
