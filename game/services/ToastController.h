#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace eng {
class Scene;
class TemplateRegistry;
}  // namespace eng

namespace game {

// One toast: a short message over the interface that its creator removes after a moment.
class ToastController : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> text;  // the element with the message's text

  // The template's own animation: a short fade in, then, after `life` seconds of real time, a fade
  // out and Destroy. It removes a toast whose creator does not; creators that do (Show) usually do
  // so first.
  double life = 2.5;
  static constexpr double kFadeIn = 0.12, kFadeOut = 0.3;

  void SetText(const std::string& message);
  void Destroy();
  void Start() override;

  // The template name of the interface's toast.
  static constexpr const char* kTemplate = "toastPrefab";
  // Creates a toast from `prefab` under `parent`, sets its text and removes it after `seconds` of
  // real time: toasts are shown over panels that pause the game, and must still go away there.
  // Null when the template is unknown.
  static ToastController* Show(eng::Scene& scene, const std::string& prefab, eng::Entity* parent,
                               const std::string& message, double seconds);

 private:
  eng::Routine removeAfter(double seconds);
  eng::Routine animate();
  void setAlpha(float alpha);
  float plateAlpha_ = 1;  // the plate's own alpha, which the fades scale
};

// The toast template: a plate in the upper middle of its parent with one line of text.
void registerToastTemplate(eng::TemplateRegistry& registry);

}  // namespace game
