#pragma once

namespace eng {
class Entity;
class Scene;
}  // namespace eng

namespace game {

class DailyReward;

// The daily-reward panel over the whole of `parent`: seven day frames with their coins and gems,
// a claimed mark on each day taken, the bar of the wait still ahead, the claim button and a close
// button. The returned entity carries the DailyReward behaviour and starts with the scene; its
// panel shows itself when a reward is offered, and DailyReward::Open shows it on demand.
eng::Entity* buildDailyRewardPanel(eng::Scene& scene, eng::Entity* parent);

}  // namespace game
