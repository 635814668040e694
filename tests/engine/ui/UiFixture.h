#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPointerHandler.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

using Log = std::vector<std::string>;

// Writes every pointer event it gets into a shared log as "<entity> <event> <pointer>".
class Recorder : public eng::Behaviour, public eng::UiPointerHandler {
 public:
  std::vector<std::string>* log = nullptr;
  bool drags = true;

  void OnPointerDown(const eng::PointerEvent& e) override { note("down", e); }
  void OnPointerUp(const eng::PointerEvent& e) override { note("up", e); }
  void OnPointerEnter(const eng::PointerEvent& e) override { note("enter", e); }
  void OnPointerExit(const eng::PointerEvent& e) override { note("exit", e); }
  void OnPointerClick(const eng::PointerEvent& e) override { note("click", e); }
  void OnBeginDrag(const eng::PointerEvent& e) override { note("begindrag", e); }
  void OnDrag(const eng::PointerEvent& e) override { note("drag", e); }
  void OnEndDrag(const eng::PointerEvent& e) override { note("enddrag", e); }
  bool handlesDrag() const override { return drags; }

 private:
  void note(const char* what, const eng::PointerEvent& e) {
    if (log) log->push_back(entity().name + " " + what + " " + std::to_string(e.pointerId));
  }
};

// A scene with an interface whose canvas is exactly the 1280 x 720 screen (one screen pixel per
// canvas unit; screen y grows downwards, canvas y upwards).
class UiFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  eng::Engine engine;
  eng::UiSystem* ui = nullptr;
  std::vector<std::string> log;

  void SetUp() override {
    engine.registerScene("ui", [this](eng::Scene& s) {
      ui = s.addSystem<eng::UiSystem>(s);
      ui->setViewport(0, 0, 1280, 720);
    });
    engine.loadSceneNow("ui");
  }
  eng::Scene& scene() { return *engine.scene(); }

  // An element with its bottom-left corner at canvas (x, y), anchored at the parent's bottom-left.
  eng::Entity* box(const std::string& name, float x, float y, float w, float h,
                   eng::Entity* parent = nullptr) {
    eng::Entity* e = scene().createEntity(name, parent);
    e->addComponent<eng::UiRect>()->place({0, 0}, {0, 0}, {x, y}, {w, h});
    scene().awaken(e);
    return e;
  }
  eng::Entity* image(const std::string& name, float x, float y, float w, float h,
                     eng::Entity* parent = nullptr) {
    eng::Entity* e = box(name, x, y, w, h, parent);
    e->addComponent<eng::UiImage>();
    return e;
  }
  Recorder* record(eng::Entity* e) {
    auto* r = e->addComponent<Recorder>();
    r->log = &log;
    return r;
  }

  // Pointer events at canvas positions (converted to screen, y down).
  void ptr(eng::PointerEvent::Phase phase, int id, float cx, float cy) {
    const eng::Vec2 s = ui->canvas().canvasToScreen({cx, cy});
    ui->handlePointer({phase, id, s.x, s.y});
  }
  void down(int id, float cx, float cy) { ptr(eng::PointerEvent::Phase::Down, id, cx, cy); }
  void move(int id, float cx, float cy) { ptr(eng::PointerEvent::Phase::Move, id, cx, cy); }
  void up(int id, float cx, float cy) { ptr(eng::PointerEvent::Phase::Up, id, cx, cy); }
  std::vector<std::string> takeLog() { return std::exchange(log, {}); }
};
