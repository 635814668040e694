/*
 * Shows a short message that fades in, waits, fades out and removes itself. Show instantiates the
 * template, sets the text and starts a removal timer on the toast, while Start runs the fade
 * animation beside it. Whichever routine finishes first destroys the entity. Both run on real
 * time, so a paused game does not hold them up.
 */
#include "game/services/ToastController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace game {

void ToastController::SetText(const std::string& message) {
  if (!text) return;
  if (auto* t = text->getComponent<eng::UiText>()) t->text = message;
}

void ToastController::Destroy() { scene().destroy(&entity()); }

void ToastController::Start() {
  // Read before the first fade step, since setAlpha overwrites the colour it comes from.
  if (auto* plate = entity().getComponent<eng::UiImage>()) plateAlpha_ = plate->color().a;
  startRoutine(animate());
}

eng::Routine ToastController::animate() {
  const double start = eng::Time::realtimeSinceStartup();
  const auto since = [start] { return eng::Time::realtimeSinceStartup() - start; };
  for (double t = since(); t < kFadeIn; t = since()) {
    setAlpha(static_cast<float>(t / kFadeIn));
    co_await eng::nextFrame();
  }
  // The loop ends without having drawn full strength, so it is set here.
  setAlpha(1);
  // With the default life of 2.5 and a fade in ending at 0.12, this waits 2.5 - 0.3 - 0.12 = 2.08
  // seconds, so the fade out ends at about 2.5. A life under 0.42 would give a negative wait,
  // hence the floor of zero.
  co_await eng::waitRealtime(std::max(0.0, life - kFadeOut - since()));
  // Measured after the wait, which may end late, so that the fade out still gets its full length.
  const double fadeFrom = since();
  for (double t = 0; t < kFadeOut; t = since() - fadeFrom) {
    setAlpha(static_cast<float>(1 - t / kFadeOut));
    co_await eng::nextFrame();
  }
  Destroy();
}

void ToastController::setAlpha(float alpha) {
  const auto fade = [alpha](eng::Colorable* c, float full) {
    if (!c) return;
    eng::Color col = c->color();
    // Scales the full alpha rather than the current one, so repeated steps do not compound: a
    // plate of 0.85 at half fade gets 0.425.
    col.a = full * alpha;
    c->setColor(col);
  };
  // The plate is see-through when fully shown; the text is not.
  fade(entity().getComponent<eng::UiImage>(), plateAlpha_);
  if (text) fade(text->getComponent<eng::UiText>(), 1);
}

eng::Routine ToastController::removeAfter(double seconds) {
  co_await eng::waitRealtime(seconds);
  Destroy();
}

ToastController* ToastController::Show(eng::Scene& scene, const std::string& prefab, eng::Entity* parent,
                                       const std::string& message, double seconds) {
  eng::Entity* e = scene.instantiate(prefab, {0, 0, 0}, parent);
  auto* toast = e ? e->getComponent<ToastController>() : nullptr;
  if (!toast) {
    eng::logLine("no toast template '" + prefab + "': " + message);
    // An entity without the controller would have nothing here to remove it later.
    if (e) scene.destroy(e);
    return nullptr;
  }
  e->setLocalPosition({0, 0, 0});  // the template's own place on its parent
  toast->SetText(message);
  // This can only shorten the toast's stay: beyond `life`, the animation has already destroyed it.
  toast->startRoutine(toast->removeAfter(seconds));
  return toast;
}

void registerToastTemplate(eng::TemplateRegistry& registry) {
  registry.add(ToastController::kTemplate, [](eng::Scene& s) {
    eng::Entity* e = s.createEntity("Toast");
    e->addComponent<eng::UiRect>()->place({0.5f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {560, 90});
    auto* plate = e->addComponent<eng::UiImage>();
    if (eng::SpriteAtlas::instance().has("ui_toast"))
      plate->setSprite("ui_toast");
    else
      plate->setColor({0.1f, 0.1f, 0.1f, 0.85f});
    // Keeps the plate from catching taps meant for the interface beneath.
    plate->raycastTarget = false;
    eng::Entity* label = s.createEntity("ToastText", e);
    auto* r = label->addComponent<eng::UiRect>();
    // Anchors at opposite corners with zero extra size make the label fill the plate.
    r->setAnchors({0, 0}, {1, 1});
    r->size = {0, 0};
    auto* t = label->addComponent<eng::UiText>();
    t->fontSize = 34;
    t->setColor({1, 1, 1, 1});
    e->addComponent<ToastController>()->text = label;
    return e;
  });
}

}  // namespace game
