/*
 * Draws text, a line and particles through the engine and checks the resulting pixels, or checks
 * the component's own state where no picture is needed. The helper awakens each component before
 * the test fills in its fields, so the tests also rely on later changes showing up in the next
 * shot. Expected pixels follow from 32 pixels to a world unit, with the world origin at canvas
 * (387, 224) and y pointing up.
 */
#include "RenderFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextRenderer.h"

namespace {

// Pixels in a canvas rectangle that are close to a colour.
int count(const Picture& p, int x0, int y0, int x1, int y1, SDL_Color c) {
  // The right and bottom edges are exclusive, so neighbouring rectangles share no pixel.
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (near(p.at(x, y), c, 40)) ++n;
  return n;
}

class DrawTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    eng::Font::setDefaultFile(HOPLANDS_FONT_FILE);
  }
  template <class T>
  T* add(eng::Vec3 pos) {
    eng::Entity* e = scene().createEntity("thing");
    e->setLocalPosition(pos);
    T* t = e->addComponent<T>();
    scene().awaken(e);
    return t;
  }
};

TEST_F(DrawTest, TextIsDrawnInItsColourAroundItsPivot) {
  auto* t = add<eng::TextRenderer>({0, 0, 0});
  t->text = "HH";
  t->fontSize = 40;
  Picture p = shot();
  // The window is 100 x 80 pixels around the origin's pixel: 387 - 50 = 337 and 224 - 40 = 184.
  const int white = count(p, 337, 184, 437, 264, {255, 255, 255, 255});
  EXPECT_GT(white, 200) << "the glyphs are drawn centred on the entity";
  EXPECT_EQ(count(p, 0, 0, 300, 448, {255, 255, 255, 255}), 0) << "and nowhere far from it";
  t->setColor({1, 0, 0, 1});
  p = shot();
  EXPECT_EQ(count(p, 337, 184, 437, 264, {255, 255, 255, 255}), 0);
  EXPECT_GT(count(p, 337, 184, 437, 264, kRed), 200);
  const eng::Vec2 size = t->size();
  // The size is in world units: 1 to 4 units is 32 to 128 pixels.
  EXPECT_GT(size.x, 1.0f);
  EXPECT_LT(size.x, 4.0f);
  t->pivot = {0, 0};  // the text now starts at the entity and rises from it
  p = shot();
  EXPECT_EQ(count(p, 300, 226, 387, 300, kRed), 0);
  EXPECT_GT(count(p, 387, 160, 487, 224, kRed), 200);
}

TEST_F(DrawTest, EmptyTextOrAMissingFontDrawsNothing) {
  auto* t = add<eng::TextRenderer>({0, 0, 0});
  // No text has been set yet, so this shot is the empty case; the missing font comes next.
  EXPECT_EQ(count(shot(), 0, 0, 774, 448, {255, 255, 255, 255}), 0);
  t->text = "HH";
  t->fontFile = "/no/such/font.ttf";
  EXPECT_EQ(count(shot(), 0, 0, 774, 448, {255, 255, 255, 255}), 0);
  EXPECT_EQ(t->size(), eng::Vec2(0, 0));
}

TEST_F(DrawTest, LineIsABandOfItsWidthBetweenItsPoints) {
  auto* l = add<eng::LineRenderer>({0, 0, 0});
  l->setPositions({-3, -3}, {3, -3});  // canvas y 320, x 291..483
  // At 32 pixels a unit the band covers y 316 to 323, so row 318 is inside and row 312 is clear of
  // it.
  l->width = 0.25f;                    // 8 pixels
  l->setColor({0, 1, 0, 1});
  Picture p = shot();
  EXPECT_TRUE(near(p.at(387, 320), kGreen));
  EXPECT_TRUE(near(p.at(300, 318), kGreen));
  EXPECT_TRUE(near(p.at(387, 312), kBackground));
  EXPECT_TRUE(near(p.at(280, 320), kBackground));
  l->useWorldSpace = false;
  l->entity().setLocalPosition({0, 3, 0});  // the band moves up with the entity, to canvas y 224
  p = shot();
  EXPECT_TRUE(near(p.at(387, 224), kGreen));
  EXPECT_TRUE(near(p.at(387, 320), kBackground));
}

TEST_F(DrawTest, ParticlesFlyFallFadeAndTheirEmitterCanGo) {
  auto* em = add<eng::ParticleEmitter>({0, 0, 0});
  em->speedMin = em->speedMax = 5;
  em->direction = 90;
  em->spread = 0;
  em->gravity = 10;
  em->lifeMin = em->lifeMax = 1;
  em->destroyWhenDone = true;
  em->burst(3);
  ASSERT_EQ(em->particles().size(), 3u);
  em->step(0.5f);
  // Velocity is updated first, 5 - 10 * 0.5 = 0, and the move uses that new value, so y stays 0;
  // moving before updating would give 2.5.
  EXPECT_NEAR(em->particles()[0].pos.y, 5 * 0.5 - 10 * 0.5 * 0.5, 1e-4) << "semi-implicit Euler, one step";
  EXPECT_NEAR(em->particles()[0].pos.x, 0, 1e-4);
  // The total age is now 1.1, past the life of 1.
  em->step(0.6f);
  EXPECT_FALSE(em->alive());
  // The entity is only marked for destruction, so it can still be asked here.
  eng::Entity* owner = &em->entity();
  EXPECT_TRUE(owner->destroyRequested());
}

TEST_F(DrawTest, ParticlesAreDrawnWithTheirSpriteAndColour) {
  auto* em = add<eng::ParticleEmitter>({2, 0, 0});
  em->spriteName = "red";
  em->speedMin = em->speedMax = 0;
  em->gravity = 0;
  // Equal white ends keep the tint constant over the particle's life and leave the sprite's own
  // red unchanged.
  em->startColor = em->endColor = {1, 1, 1, 1};
  em->lifeMin = em->lifeMax = 10;
  em->burst(1);
  Picture p = shot();
  EXPECT_TRUE(near(p.at(387 + 64, 224), kRed));
  EXPECT_TRUE(near(p.at(387, 224), kBackground));
}

}  // namespace
