/*
 * Puts a full-screen advert over a scene and reports its course to the house network. Open builds
 * the shade, the poster, the countdown and the close button, then awakens the tree. Update runs
 * the time down, reports completion once and closes an interstitial by itself, while a rewarded
 * advert waits for the close button. Close and OnDestroy both go through reportClosed, whose flag
 * lets a single report out. The network is held weakly, so a report is dropped if it no longer
 * exists.
 */
#include "game/services/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/services/HouseAdNetwork.h"

namespace game {

namespace {

using eng::Entity;
using eng::Vec2;

// Above every panel of every scene.
constexpr int kOverlayOrder = 1000;

// A picture the atlas lacks becomes an empty name, which buildPoster can test for.
std::string art(const std::string& name) { return eng::SpriteAtlas::instance().has(name) ? name : ""; }

Entity* box(eng::Scene& s, const char* name, Entity* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  Entity* e = s.createEntity(name, parent);
  e->addComponent<eng::UiRect>()->place(anchor, {0.5f, 0.5f}, pos, size);
  return e;
}

constexpr eng::Color kInk{0.33f, 0.2f, 0.1f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};

eng::UiText* words(eng::Scene& s, const char* name, Entity* parent, Vec2 anchor, Vec2 pos, float size,
                   const std::string& text, eng::Color color = kWhite) {
  // The box is 1.6 times as high as the font size: size 30 gets a height of 48.
  Entity* e = box(s, name, parent, anchor, pos, {900, size * 1.6f});
  auto* t = e->addComponent<eng::UiText>();
  t->fontSize = size;
  t->setColor(color);
  t->text = text;
  return t;
}

Entity* image(eng::Scene& s, const char* name, Entity* parent, Vec2 anchor, Vec2 pos, Vec2 size,
              const std::string& sprite) {
  Entity* e = box(s, name, parent, anchor, pos, size);
  auto* img = e->addComponent<eng::UiImage>();
  img->setSprite(art(sprite));
  // Decoration takes no pointer hits; presses pass through it to what lies below.
  img->raycastTarget = false;
  return e;
}

// The advert's picture: the hero among coins and gems, on a panel.
void buildPoster(eng::Scene& s, Entity* root, AdFormat format) {
  Entity* plate = box(s, "AdPlate", root, {0.5f, 0.5f}, {0, 10}, {820, 500});
  auto* back = plate->addComponent<eng::UiImage>();
  back->setSprite(art("ui_panel"));
  // Without the panel picture the plate is given a plain dark blue instead.
  if (back->sprite().empty()) back->setColor({0.18f, 0.22f, 0.45f, 1});
  words(s, "AdTitle", plate, {0.5f, 1}, {0, -70}, 64, "HOPLANDS", kInk);
  words(s, "AdLine", plate, {0.5f, 1}, {0, -140}, 30, "Four worlds. Eighty levels. One hop at a time.", kInk);
  image(s, "AdHero", plate, {0.5f, 0.5f}, {0, -30}, {128, 128}, "player_1_big_normal_jump");
  image(s, "AdCoin", plate, {0.5f, 0.5f}, {-170, -40}, {72, 72}, "item_coin_0");
  image(s, "AdGem", plate, {0.5f, 0.5f}, {170, -40}, {72, 72}, "item_diamond_0");
  if (format == AdFormat::Rewarded) image(s, "AdVideo", plate, {0, 1}, {70, -70}, {72, 72}, "ui_round_video");
}

}  // namespace

Entity* AdOverlay::Open(eng::Scene& scene, AdFormat format, double seconds,
                        std::weak_ptr<HouseAdNetwork> network) {
  if (!eng::UiSystem::of(scene)) scene.addSystem<eng::UiSystem>(scene);
  Entity* root = scene.createEntity("AdOverlay");
  auto* rect = root->addComponent<eng::UiRect>();
  // Anchored to both corners with no extra size, the root covers the whole screen at any
  // resolution.
  rect->setAnchors({0, 0}, {1, 1});
  rect->size = {0, 0};
  rect->sortingOrder = kOverlayOrder;
  // The shade catches every pointer: nothing under the advert can be pressed.
  root->addComponent<eng::UiImage>()->setColor({0.02f, 0.03f, 0.08f, 1});

  auto* ad = root->addComponent<AdOverlay>();
  ad->format = format;
  ad->remaining = seconds;
  ad->network_ = std::move(network);
  buildPoster(scene, root, format);
  ad->countdown = words(scene, "AdCountdown", root, {0.5f, 0}, {0, 60}, 34, "");
  // Fills the label at once, so the advert does not start with an empty countdown.
  ad->showCountdown();

  Entity* close = box(scene, "AdClose", root, {1, 1}, {-60, -60}, {84, 84});
  close->addComponent<eng::UiImage>()->setSprite(art("ui_round_close"));
  auto* button = close->addComponent<eng::UiButton>();
  button->pressedSprite = art("ui_round_close_pressed");
  // The raw pointer holds because the button is a child of the entity that carries the overlay, so
  // the two go together.
  button->onClick = [ad] { ad->Close(); };
  scene.awaken(root);
  return root;
}

void AdOverlay::showCountdown() {
  if (!countdown) return;
  // Rounded up: 2.1 seconds left shows 3, and 0 appears only when no time remains.
  const int left = static_cast<int>(std::ceil(std::max(remaining, 0.0)));
  if (format == AdFormat::Rewarded) {
    countdown->text = completed ? "Reward earned! Close the advert to collect it."
                                : "Reward in " + std::to_string(left) + " s";
  } else {
    countdown->text = "Advert closes in " + std::to_string(left) + " s";
  }
}

void AdOverlay::Update() {
  // Once completed, the clock stands still and a rewarded advert keeps its final text until it is
  // closed.
  if (closed_ || completed) return;
  // Unscaled time, so the countdown runs on even when the game's own time is paused or slowed.
  remaining -= eng::Time::unscaledDeltaTime();
  // The small margin absorbs rounding from the repeated subtraction: a remainder of 0.0000004 ends
  // the advert now instead of one frame later.
  if (remaining <= 1e-6) {
    remaining = 0;
    completed = true;
    // Sent before Close, so the network hears of the completion ahead of the closing. An advert
    // closed early sends only the closing.
    if (auto net = network_.lock()) net->advertCompleted(format);
    showCountdown();
    if (format == AdFormat::Interstitial) Close();
    return;
  }
  showCountdown();
}

void AdOverlay::Close() {
  if (closed_) return;
  // Reported before the entity is destroyed; the OnDestroy that follows finds closed_ set and
  // stays silent.
  reportClosed();
  scene().destroy(&entity());
}

// Taken down with its scene, the advert ends as if closed.
void AdOverlay::OnDestroy() { reportClosed(); }

void AdOverlay::reportClosed() {
  if (closed_) return;
  // Set before the network is called, so a call that leads back to Close returns at once.
  closed_ = true;
  if (auto net = network_.lock()) net->advertClosed(format);
}

}  // namespace game
