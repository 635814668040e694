#pragma once

namespace eng {
class Entity;
class Scene;
}  // namespace eng

namespace game {

// The free-coins gift on the level-finish panel: three coin offers the highlight runs over, the
// button that asks for the advert and one that leaves the gift without it. Built hidden under
// `parent`; when the gift is over it shows `finishContent`. Returns the gift's entity (the one
// carrying GiftCoin), for GameMenusController::GiftCoin.
eng::Entity* buildGiftCoinPanel(eng::Scene& scene, eng::Entity* parent, eng::Entity* finishContent);

}  // namespace game
