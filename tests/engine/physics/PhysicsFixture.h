#pragma once
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/core/EngineFixture.h"

// Writes every contact callback of its entity as "event:other-entity-name", with the step it came in.
struct ContactLog : eng::Behaviour {
  struct Line {
    std::string text;
    uint64_t step;
  };
  std::vector<Line> lines;
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (auto& l : lines) out.push_back(l.text);
    return out;
  }
  int count(const std::string& text) const {
    int n = 0;
    for (auto& l : lines) n += l.text == text;
    return n;
  }
  void note(const char* ev, eng::Collider& other) {
    lines.push_back(
        {std::string(ev) + ":" + other.entity().name, eng::PhysicsWorld::of(scene())->stepCount()});
  }
  void OnTriggerEnter(eng::Collider& o) override { note("enter", o); }
  void OnTriggerStay(eng::Collider& o) override { note("stay", o); }
  void OnTriggerExit(eng::Collider& o) override { note("exit", o); }
  void OnCollisionEnter(eng::Collider& o) override { note("collide", o); }
};

// An engine whose scene has a physics world, driven one fixed step per frame.
class PhysicsFixture : public EngineFixture {
 protected:
  using BodyType = eng::Rigidbody::BodyType;
  eng::PhysicsWorld* world = nullptr;

  void SetUp() override {
    engine.registerScene("physics", [this](eng::Scene& s) { world = s.addSystem<eng::PhysicsWorld>(); });
    engine.loadSceneNow("physics");
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0.02);
  }
  // An entity with a box collider and, unless static-without-body, a rigid body.
  eng::Entity* box(const std::string& name, eng::Vec2 pos, eng::Vec2 size, bool withBody,
                   BodyType type = BodyType::Dynamic, bool trigger = false) {
    eng::Entity* e = scene().createEntity(name);
    e->setPosition({pos.x, pos.y, 0});
    if (withBody) e->addComponent<eng::Rigidbody>()->setBodyType(type);
    auto* c = e->addComponent<eng::BoxCollider>();
    c->setSize(size);
    c->setTrigger(trigger);
    scene().awaken(e);
    return e;
  }
  eng::Entity* ground(const std::string& name, eng::Vec2 pos, eng::Vec2 size) {
    return box(name, pos, size, false);
  }
  // A row of n unit boxes whose tops are at y = 0, from x = x0.
  void tiles(int n, float x0 = 0) {
    for (int i = 0; i < n; ++i) ground("tile" + std::to_string(i), {x0 + i + 0.5f, -0.5f}, {1, 1});
  }
  static eng::Rigidbody* body(eng::Entity* e) { return e->getComponent<eng::Rigidbody>(); }
  static eng::BoxCollider* col(eng::Entity* e) { return e->getComponent<eng::BoxCollider>(); }
  static ContactLog* log(eng::Entity* e) {
    auto* l = e->getComponent<ContactLog>();
    return l ? l : e->addComponent<ContactLog>();
  }
};
