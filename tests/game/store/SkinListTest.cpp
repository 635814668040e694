// The simple skin list: item views over skin data assets, remembering the chosen one's id.
#include "game/store/SkinItemView.h"
#include "game/store/SkinObject.h"
#include "tests/game/store/MenuShopFixture.h"

namespace {

// Builds item views by hand, without the list around them, so each test controls the skin data and
// the parts that are shown or hidden.
class SkinList : public MenuShopFixture {
 protected:
  game::SkinItemView* view(game::SkinObject& skin) {
    eng::Entity* item = scene().createEntity("SkinItem");
    // The item stays inactive while its skin and parts are filled in. The test switches it on
    // afterwards, and the view is expected to show its skin from then on.
    item->setActive(false);
    auto* v = item->addComponent<game::SkinItemView>();
    // The view points at the caller's object, so choosing through the view changes the test's own
    // SkinObject, as the check on bought.isuse relies on.
    v->skin = &skin;
    v->avatar = scene().createEntity("Avatar", item);
    v->avatar->addComponent<eng::UiImage>();
    v->Buy = scene().createEntity("Buy", item);
    v->txtSelected = scene().createEntity("Selected", item);
    scene().awaken(item);
    return v;
  }
};

TEST_F(SkinList, AnItemShowsItsSkinAndEitherItsBuyControlOrThatItIsChosen) {
  game::SkinObject bought{"hero_blue", true, true, "player_2_big_normal_idle", false};
  game::SkinObject forSale{"hero_red", false, false, "player_6_big_normal_idle", false};
  game::SkinItemView* a = view(bought);
  game::SkinItemView* b = view(forSale);
  a->entity().setActive(true);
  b->entity().setActive(true);
  EXPECT_EQ(a->avatar->getComponent<eng::UiImage>()->sprite(), "player_2_big_normal_idle");
  EXPECT_FALSE(a->Buy->activeSelf());
  EXPECT_TRUE(a->txtSelected->activeSelf());
  EXPECT_TRUE(b->Buy->activeSelf());
  EXPECT_FALSE(b->txtSelected->activeSelf());

  b->Onlick();  // not bought: nothing is chosen
  EXPECT_EQ(prefs.getString("Tarvo_use"), "");
  a->Onlick();
  EXPECT_TRUE(bought.isuse);
  EXPECT_EQ(prefs.getString("Tarvo_use"), "hero_blue");
}

TEST_F(SkinList, OnlyAnUnlockedSkinIsUsedAndUnlockingUsesIt) {
  // The first flag is true and the second false, and Use() still refuses: it is the second,
  // unlock, that decides.
  game::SkinObject skin{"hero_gold", true, false, "", false};
  skin.Use();
  EXPECT_FALSE(skin.isuse);
  EXPECT_EQ(prefs.getString(game::SkinObject::TARVO_USED), "");
  // One call does both steps, so no Use() follows before the checks.
  skin.Unlock();
  EXPECT_TRUE(skin.unlock);
  EXPECT_TRUE(skin.isuse);
  EXPECT_EQ(prefs.getString(game::SkinObject::TARVO_USED), "hero_gold");
}

}  // namespace
