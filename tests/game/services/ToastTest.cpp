/*
 * Checks the two ways a toast ends: after the delay a caller gives to Show, or by its own fade
 * when it is made straight from the template.
 */
#include <string>

#include "engine/ui/UiImage.h"
#include "game/services/ToastController.h"
#include "tests/game/store/MenuHostFixture.h"

namespace {

using Toasts = MenuHostFixture;

TEST_F(Toasts, ACallersDelayRemovesTheToastAndOneLeftAloneGoesByItsOwnAnimation) {
  openMenu();
  eng::Entity* canvas = findAny("Canvas");
  game::ToastController::Show(scene(), game::ToastController::kTemplate, canvas, "Recived Success!", 1.2);
  frames(1);
  EXPECT_EQ(toast(), "Recived Success!");
  // This wait and the 0.2 s below put the checks on either side of the 1.2 s delay.
  runFor(1.1);
  EXPECT_EQ(toast(), "Recived Success!");
  runFor(0.2);
  EXPECT_EQ(toast(), "<none>");

  // Made from the template with no one to remove it: it fades in, stays, fades out and is gone.
  eng::Entity* e = scene().instantiate(game::ToastController::kTemplate, {0, 0, 0}, canvas);
  auto* t = e->getComponent<game::ToastController>();
  t->SetText("left alone");
  frames(1);
  const float shownAlpha = [&] {
    runFor(0.5);
    return e->getComponent<eng::UiImage>()->color().a;
  }();
  EXPECT_GT(shownAlpha, 0.5f);
  // Together with the 0.5 s already run, this stops about 0.15 s into the fade-out.
  runFor(t->life - 0.5 - game::ToastController::kFadeOut + 0.15);
  ASSERT_EQ(toast(), "left alone");
  EXPECT_LT(e->getComponent<eng::UiImage>()->color().a, shownAlpha) << "fading out";
  runFor(0.3);
  EXPECT_EQ(toast(), "<none>");
  EXPECT_EQ(countNamed("Toast"), 0);
}

}  // namespace
