/*
 * Builds the continue offer's widgets and wires them to one Continue component. buildContinueOffer
 * makes the root entity first, because the countdown and the buttons hang below it and store their
 * references in the component. The loss panel hangs from the death plate instead, so it can show
 * after endCountdown has deactivated the root.
 */
#include "game/ui/ContinuePanel.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/menu/StaticStrings.h"
#include "game/services/ToastController.h"
#include "game/ui/Continue.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/PanelParts.h"

namespace game {

using eng::Entity;
using namespace panel;

namespace {

// The middle row of the plate, between the title and the restart and menu buttons.
constexpr eng::Vec2 kRow{0.5f, 0.52f};

void buildCountdown(eng::Scene& s, Continue& offer, Entity* root) {
  Entity* display = picture(s, "imgtime", root, kRow, {0.5f, 0.5f}, {-220, 0}, {150, 150}, "ui_ring_back");
  offer.imgtime = display;
  Entity* ring = fill(s, "circle", display);
  auto* fillImage = ring->addComponent<eng::UiImage>();
  fillImage->setSprite(art("ui_ring"));
  // With no ring art a plain tint keeps the remaining time visible.
  if (fillImage->sprite().empty()) fillImage->setColor({1.0f, 0.78f, 0.25f, 1});
  fillImage->raycastTarget = false;
  // Continue::Update sets the fill to current / total, so 4 s left of 10 draws 0.4 of the circle.
  fillImage->fillMethod = eng::UiImage::FillMethod::Radial360;
  offer.circle = fillImage;
  offer.txtTime = label(*fill(s, "txtTime", display), 64);
}

void buildChoices(eng::Scene& s, Continue& offer, Entity* root) {
  Continue* c = &offer;
  // The label uses the same constant that Yes() checks and subtracts, so the price shown is the
  // price paid.
  Entity* pay = plateButton(s, "yes", root, kRow, {10, 0}, {220, 96}, "green",
                            std::to_string(StaticStrings::Gemreplay), [c] { c->Yes(); });
  // The price reads beside its gem.
  picture(s, "YesGem", pay, {0, 0.5f}, {0, 0.5f}, {22, 0}, {48, 48}, "ui_icon_gem");
  offer.yes = pay;
  offer.reward = roundButton(s, "reward", root, kRow, {220, 0}, 112, "video", [c] { c->ReWard(); });
  // Open hides this button until the truncated count equals dtNo; with 5, that is just under 6 s
  // left.
  offer.nothanks = roundButton(s, "nothanks", root, {1, 1}, {-46, -46}, 72, "close", [c] { c->Nothanks(); });
}

// Shown once the count has run out, over the place of the offer; its close button leaves the
// death panel's restart and menu buttons.
Entity* buildLossPanel(eng::Scene& s, GameMenusController& m, Continue& offer, Entity* deathPlate) {
  Entity* loss = element(s, "panelLoss", deathPlate, kRow, {0.5f, 0.5f}, {0, 0}, {560, 170});
  auto* img = loss->addComponent<eng::UiImage>();
  img->setSprite(art("ui_panel_small"));
  if (img->sprite().empty()) img->setColor(kButton);
  picture(s, "GemLossIcon", loss, {0.5f, 0.5f}, {1, 0.5f}, {-10, 0}, {56, 56}, "ui_icon_gem");
  // Must be set before the controller's Awake, which looks up the text component that Start fills
  // with the loss amount.
  m.GemsLossText = text(s, "GemsLossText", loss, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {200, 60}, 40,
                        eng::UiText::Align::Start);
  Continue* c = &offer;
  roundButton(s, "ClosePop", loss, {1, 1}, {-10, -10}, 64, "close", [c] { c->ClosePop(); });
  loss->setActive(false);
  return loss;
}

}  // namespace

Entity* buildContinueOffer(eng::Scene& s, GameMenusController& m, Entity* deathPlate) {
  Entity* root = fill(s, "Continue", deathPlate);
  auto* offer = root->addComponent<Continue>();
  offer->toastPrefab = ToastController::kTemplate;
  // When this is null, showToast uses the offer's parent entity.
  offer->toastParent = m.GUIS;
  buildCountdown(s, *offer, root);
  buildChoices(s, *offer, root);
  offer->panelLoss = buildLossPanel(s, m, *offer, deathPlate);
  return root;
}

}  // namespace game
