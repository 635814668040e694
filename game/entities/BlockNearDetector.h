#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

// One of the two edge sensors beside a hidden block (under its "NearDetectors"). A revealed block
// with something beside it on one side only gets an obstacle marker on its open side, so enemies
// walking along it turn there instead of walking off.
class BlockNearDetector : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> enemyObstacle;
  eng::Ref<BlockNearDetector> otherTrigger;
  bool active = false;
  eng::Ref<eng::Entity> other;

  // A neighbour that was there before, or that appears beside the block later (another hidden block
  // revealed), raises no contact (nothing moved), so a detector with nothing recorded looks each
  // frame.
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  void record(eng::Entity& e);
  void scan();
  bool belongsToMyBlock(const eng::Entity& e) const;
};

}  // namespace game
