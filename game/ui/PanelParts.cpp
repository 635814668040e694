/*
 * Supplies the building blocks of the game's panels: placed or stretched elements, texts,
 * pictures, plates and buttons. The larger ones are made from the smaller: element or fill creates
 * the entity with its rect, then an image, a label or a click handler is added. Sprite names go
 * through art, so a picture missing from the atlas becomes an empty name, and buttons and plates
 * then show a plain colour. Entities are returned without being awakened, which is left to the
 * caller.
 */
#include "game/ui/PanelParts.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/audio/SoundsManager.h"

namespace game::panel {

using eng::Entity;
using eng::Vec2;

// The empty result is a signal to callers, which test for it to choose another picture or a
// colour.
std::string art(const std::string& name) { return eng::SpriteAtlas::instance().has(name) ? name : ""; }

Entity* element(eng::Scene& s, const char* name, Entity* parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                Vec2 size) {
  Entity* e = s.createEntity(name, parent);
  e->addComponent<eng::UiRect>()->place(anchor, pivot, pos, size);
  return e;
}

Entity* fill(eng::Scene& s, const char* name, Entity* parent) {
  Entity* e = s.createEntity(name, parent);
  auto* r = e->addComponent<eng::UiRect>();
  // Anchored to the parent's opposite corners with no size of its own, so it covers the parent and
  // follows its changes.
  r->setAnchors({0, 0}, {1, 1});
  r->size = {0, 0};
  return e;
}

// Adds the UiText itself, so call it once per entity. The returned pointer lets the caller set the
// words.
eng::UiText* label(Entity& e, float fontSize, eng::UiText::Align h) {
  auto* t = e.addComponent<eng::UiText>();
  t->fontSize = fontSize;
  t->horizontal = h;
  t->setColor(kWhite);
  return t;
}

Entity* text(eng::Scene& s, const char* name, Entity* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
             float fontSize, eng::UiText::Align h) {
  Entity* e = element(s, name, parent, anchor, pivot, pos, size);
  label(*e, fontSize, h);
  return e;
}

// Looks the sound player up by name at each click, so a scene without one just stays silent.
void playButtonClick(eng::Scene& s) {
  if (Entity* e = s.find("SoundsManager"))
    if (auto* sounds = e->getComponent<SoundsManager>()) sounds->PlayButtonClick();
}

namespace {
void clickable(eng::Scene& s, Entity* e, const std::string& pressedSprite, std::function<void()> onClick) {
  auto* b = e->addComponent<eng::UiButton>();
  b->pressedSprite = pressedSprite;
  // Keeps a pointer to the scene, which must outlive the button. The sound is started before the
  // action runs, so an action that changes the scene cannot come ahead of it.
  b->onClick = [scene = &s, act = std::move(onClick)] {
    playButtonClick(*scene);
    act();
  };
}
}  // namespace

Entity* roundButton(eng::Scene& s, const char* name, Entity* parent, Vec2 anchor, Vec2 pos, float size,
                    const std::string& icon, std::function<void()> onClick) {
  Entity* e = element(s, name, parent, anchor, {0.5f, 0.5f}, pos, {size, size});
  auto* img = e->addComponent<eng::UiImage>();
  img->setSprite(art("ui_round_" + icon));
  // Without a sprite the button is tinted kButton, so it still shows; the pressed picture may be
  // empty too.
  if (img->sprite().empty()) img->setColor(kButton);
  clickable(s, e, art("ui_round_" + icon + "_pressed"), std::move(onClick));
  return e;
}

Entity* plateButton(eng::Scene& s, const char* name, Entity* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                    const std::string& colour, const std::string& caption, std::function<void()> onClick) {
  Entity* e = element(s, name, parent, anchor, {0.5f, 0.5f}, pos, size);
  auto* img = e->addComponent<eng::UiImage>();
  img->setSprite(art("ui_button_" + colour));
  if (img->sprite().empty()) img->setColor(kButton);
  clickable(s, e, art("ui_button_" + colour + "_pressed"), std::move(onClick));
  // The caption scales with the button: a height of 70 gives a font size of 28.
  label(*fill(s, "Label", e), size.y * 0.4f)->text = caption;
  return e;
}

Entity* picture(eng::Scene& s, const char* name, Entity* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                const std::string& sprite) {
  Entity* e = element(s, name, parent, anchor, pivot, pos, size);
  auto* img = e->addComponent<eng::UiImage>();
  img->setSprite(art(sprite));
  // Pictures are decoration and must not catch presses, or an icon on a shop card would block the
  // card's own button.
  img->raycastTarget = false;
  return e;
}

Entity* plate(eng::Scene& s, Entity* panel, Vec2 size) {
  Entity* e = element(s, "Plate", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  auto* img = e->addComponent<eng::UiImage>();
  img->setSprite(art("ui_panel"));
  if (img->sprite().empty()) img->setColor(kButton);
  return e;
}

Entity* shadePanel(eng::Scene& s, const char* name, Entity* parent) {
  Entity* e = fill(s, name, parent);
  // No sprite is set, only the shade colour over the parent's whole area.
  e->addComponent<eng::UiImage>()->setColor(kShade);
  return e;
}

// Passes its argument back even when it is null or has no text, so it can wrap a call that builds
// an entity.
Entity* ink(Entity* e) {
  if (auto* t = e ? e->getComponent<eng::UiText>() : nullptr) {
    t->setColor(kInk);
    t->shrinkToFit = true;
  }
  return e;
}

}  // namespace game::panel
