// The level's item shop, opened from the HUD over a paused level: items for coins that act on the
// player, and gems traded for coins.
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/entities/Block_Bonus_Hidden.h"
#include "game/templates/EntityTemplates.h"
#include "tests/game/ui/OfferFixture.h"

namespace {

// Each test puts balances into prefs, brings a level up through the inherited fixture and works
// the shop by button name, so purchases are checked both in the saved values and on the labels and
// the player.
class ItemShop : public OfferFixture {
 protected:
  void SetUp() override {
    OfferFixture::SetUp();
    game::registerEntityTemplates(engine.templates());
  }
  // A level in play with the shop open over it.
  void openShop(int coins, int gems = 0) {
    // Both balances are written before start(), so the level comes up with them already saved.
    // Leaving gems out writes 0 and does not keep what an earlier case held.
    prefs.setInt("COINS", coins);
    prefs.setInt("GEMS", gems);
    start();
    play();
    settle();
    click("ShopButton");
  }
  void closeShop() { click("CloseStoreButton"); }
  std::string drawn() {
    // Without a renderer or a sprite this gives an empty name, so a look check fails with a
    // message where a null pointer would have ended the run.
    const eng::SpriteRenderer* r = player().render;
    return r && r->sprite() ? r->sprite()->name : "";
  }
};

TEST_F(ItemShop, TheHudButtonOpensTheShopOverAPausedLevelAndItsButtonResumesPlay) {
  openShop(0);
  EXPECT_TRUE(shown("StoreGUI"));
  EXPECT_FALSE(shown("MainGUI"));
  EXPECT_EQ(eng::Time::timeScale(), 0.0);
  EXPECT_TRUE(menus().GUIActive);
  // Two seconds of frames follow at time scale 0, so a level timer that counted unscaled time
  // would show up as a difference here.
  const int timeLeft = player().time;
  runFor(2);
  EXPECT_EQ(player().time, timeLeft) << "the level timer stands while shopping";
  closeShop();
  EXPECT_FALSE(shown("StoreGUI"));
  EXPECT_TRUE(shown("MainGUI"));
  EXPECT_EQ(eng::Time::timeScale(), 1.0);
  EXPECT_FALSE(menus().GUIActive);
  // Escape closes it as it closes the pause panel.
  click("ShopButton");
  // The same key also belongs to the pause panel, so both panels are checked: one press has to
  // close the shop without opening the other, and the time scale has to return to 1.
  tap(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(shown("StoreGUI"));
  EXPECT_FALSE(shown("PauseGUI"));
  EXPECT_EQ(eng::Time::timeScale(), 1.0);
}

TEST_F(ItemShop, TheShopDoesNotOpenBeforePlayOrOverTheEndOfTheLevel) {
  prefs.setInt("COINS", 500);
  start();
  // ShowStoreGUI is called directly here and below, because the refusal has to come from the
  // method itself and not from a HUD button that happens to be out of reach.
  menus().ShowStoreGUI();  // the "Get Ready" overlay still runs
  EXPECT_FALSE(shown("StoreGUI"));
  play();
  menus().PauseGame();
  menus().ShowStoreGUI();
  EXPECT_FALSE(shown("StoreGUI")) << "not over the pause panel";
  // Play is resumed first, so that the finished level is the one reason left for the next refusal.
  menus().ResumeGame();
  player().levelFinished = true;
  menus().ShowStoreGUI();
  EXPECT_FALSE(shown("StoreGUI"));
}

TEST_F(ItemShop, CardsShowTheirTitlesAndPricesInCoinsAndTheBalance) {
  openShop(1234);
  EXPECT_EQ(text("StoreCoinsText"), "Coins: 1234");
  const char* cards[][3] = {{"Strawberry", "Strawberry", "200 coins"},
                            {"Lollipop", "Lollipop", "250 coins"},
                            {"Shield", "Shield", "250 coins"},
                            {"ShowHiddenBlocks", "Show hidden blocks", "300 coins"}};
  for (auto& c : cards) {
    SCOPED_TRACE(c[0]);
    eng::Entity* card = findAny(c[0]);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->findChild("Title")->getComponent<eng::UiText>()->text, c[1]);
    // The price label is reached by position, as the first child of the card's third child, so
    // reordering the card's children breaks this check even when the screen looks right.
    EXPECT_EQ(card->children()[2]->children()[0]->getComponent<eng::UiText>()->text, c[2]);
  }
  // The balance is read again each time the shop opens.
  closeShop();
  // The balance changes while the shop is closed, so a label that was only filled the first time
  // would still read 1234.
  prefs.setInt("COINS", 40);
  click("ShopButton");
  EXPECT_EQ(text("StoreCoinsText"), "Coins: 40");
}

// What each item does to the player once play resumes, at exactly its price.
TEST_F(ItemShop, EachItemActsOnThePlayerAtItsPriceAndTheHudShowsTheRest) {
  // The expected lifes also tell the form: 1 is drawn small, 2 big and 3 big and powered, and only
  // 3 may shoot.
  struct Case {
    const char* card;
    int price;
    int lifes;
    const char* look;  // part of the drawn sprite's name
    bool star;
  };
  const Case cases[] = {{"Strawberry", 200, 2, "_big_normal_", false},
                        {"Lollipop", 250, 3, "_big_powered_", false},
                        {"Shield", 250, 1, "_small_normal_", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    resetHub();
    // The coins equal the price, so a sale has to leave exactly 0, and the 5 gems show that a coin
    // purchase leaves the other balance alone.
    openShop(c.price, 5);
    click(c.card);
    EXPECT_EQ(prefs.getInt("COINS"), 0);
    EXPECT_EQ(prefs.getInt("GEMS"), 5);
    EXPECT_EQ(toast(), "Purchase complete!");
    EXPECT_EQ(text("StoreCoinsText"), "Coins: 0");
    EXPECT_EQ(text("CoinsText"), "Coins: 0") << "the HUD's coin text, on one line";
    closeShop();
    // The level is paused while the shop is open, so the player is checked only after it has
    // closed and half a second of play has run.
    runFor(0.5);
    EXPECT_EQ(player().lifes, c.lifes);
    EXPECT_EQ(player().canShot, c.lifes == 3);
    // Only part of the name is compared, which leaves the skin number and the animation frame
    // free: "_big_normal_" matches "player_2_big_normal_idle", for example.
    EXPECT_NE(drawn().find(c.look), std::string::npos) << drawn();
    EXPECT_EQ(player().isProtectedByStar, c.star);
  }
}

TEST_F(ItemShop, OneCoinShortSellsNothing) {
  for (auto [card, price] : {std::pair{"Strawberry", 200}, std::pair{"Lollipop", 250},
                             std::pair{"Shield", 250}, std::pair{"ShowHiddenBlocks", 300}}) {
    SCOPED_TRACE(card);
    resetHub();
    // Together with the sale at the exact price this fixes the limit: a Strawberry is refused at
    // 199 coins and sold at 200.
    openShop(price - 1);
    click(card);
    EXPECT_EQ(toast(), "Insufficient Funds!");
    EXPECT_EQ(prefs.getInt("COINS"), price - 1);
    runFor(1.6);
    EXPECT_EQ(toast(), "<none>") << "the toast goes after 1.5 s, even in the paused level";
    closeShop();
    runFor(0.5);
    EXPECT_EQ(player().lifes, 1);
    EXPECT_FALSE(player().isProtectedByStar);
  }
}

// A strawberry never takes the shooting form away: the powered player stays powered (and pays, as
// for any item bought in the state it gives).
TEST_F(ItemShop, AStrawberryKeepsAPoweredPlayerPowered) {
  // 450 is 250 for the Lollipop plus 200 for the Strawberry. The order matters: a Strawberry that
  // simply set lifes to 2 would undo the Lollipop bought just before it.
  openShop(450);
  click("Lollipop");
  click("Strawberry");
  EXPECT_EQ(prefs.getInt("COINS"), 0);
  closeShop();
  runFor(0.5);
  EXPECT_EQ(player().lifes, 3);
  EXPECT_TRUE(player().canShot);
  EXPECT_NE(drawn().find("_big_powered_"), std::string::npos) << drawn();
}

TEST_F(ItemShop, ShowingHiddenBlocksMakesEveryHiddenBlockVisibleAndSolid) {
  std::vector<game::Block_Bonus_Hidden*> blocks;
  // The hook has to be set before openShop, during which it runs and fills blocks. Two blocks are
  // placed so that an item acting only on the first one it finds would fail.
  extraContent = [&](eng::Scene& s) {
    for (float x : {8.0f, 12.0f})
      blocks.push_back(
          s.instantiate("hiddenBlockPrefab", {x, 3, 0})->getComponent<game::Block_Bonus_Hidden>());
  };
  openShop(300);
  // The blocks must start out hidden, or the checks after the purchase would prove nothing.
  for (auto* b : blocks) ASSERT_FALSE(b->render->enabled());
  click("ShowHiddenBlocks");
  EXPECT_EQ(prefs.getInt("COINS"), 0);
  closeShop();
  frames(2);
  // Visible means the renderer is on; solid means the edges and the near detectors are active,
  // parents included.
  for (auto* b : blocks) {
    EXPECT_TRUE(b->render->enabled());
    EXPECT_TRUE(b->edges->activeInHierarchy());
    EXPECT_TRUE(b->nearDetectors->activeInHierarchy());
  }
}

TEST_F(ItemShop, ShowingHiddenBlocksWhereThereAreNoneStillCosts300) {
  // Starting from 350 leaves 50, which tells a charge of 300 from a balance that was merely
  // emptied.
  openShop(350);
  click("ShowHiddenBlocks");
  EXPECT_EQ(prefs.getInt("COINS"), 50);
  EXPECT_EQ(toast(), "Purchase complete!");
}

TEST_F(ItemShop, GemsTradeForCoinsAndTheTradeConfirmsInItsOwnWords) {
  struct Case {
    const char* button;
    int gems, coins;  // held before
    int gemsAfter, coinsAfter;
    const char* toast;
  };
  // The trades cost 200, 500 and 1000 gems. In the first row 200 gems become 0 and 10 coins become
  // 610; in the fourth 1200 - 1000 leaves 200 gems and 5 + 3500 gives 3505 coins. The short rows
  // change neither balance.
  const Case cases[] = {{"Buy600Coins", 200, 10, 0, 610, "Buy complete !"},
                        {"Buy600Coins", 199, 10, 199, 10, "Insufficient Funds!"},
                        {"Buy1500Coins", 500, 0, 0, 1500, "Buy complete !"},
                        {"Buy3500Coins", 1200, 5, 200, 3505, "Buy complete !"},
                        {"Buy3500Coins", 999, 5, 999, 5, "Insufficient Funds!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.gems));
    resetHub();
    openShop(c.coins, c.gems);
    click(c.button);
    EXPECT_EQ(prefs.getInt("GEMS"), c.gemsAfter);
    EXPECT_EQ(prefs.getInt("COINS"), c.coinsAfter);
    EXPECT_EQ(toast(), c.toast);
    EXPECT_EQ(text("StoreCoinsText"), "Coins: " + std::to_string(c.coinsAfter));
    // Only the number is looked for, so the wording around it in the HUD's gem label may change.
    EXPECT_EQ(text("GemsText").find(std::to_string(c.gemsAfter)) != std::string::npos, true)
        << text("GemsText");
  }
}

// A balance at the top of its range cannot take more coins: the gems are kept rather than lost.
TEST_F(ItemShop, ATradeIntoAFullCoinBalanceKeepsTheGems) {
  // A 32-bit int ends at 2147483647, which leaves room for 547 more coins, so adding 600 would
  // overflow. The 200 gems would be enough, so the refusal can only come from the coin side.
  openShop(2147483100, 200);
  click("Buy600Coins");
  EXPECT_EQ(prefs.getInt("GEMS"), 200);
  EXPECT_EQ(prefs.getInt("COINS"), 2147483100);
}

TEST_F(ItemShop, ACorruptCoinBalanceBuysNothingAndIsKeptAside) {
  prefs.setString("COINS", "lots");
  // The steps of openShop are written out because calling it would replace the text under COINS
  // with a number.
  start();
  play();
  click("ShopButton");
  click("Strawberry");
  EXPECT_EQ(toast(), "Insufficient Funds!");
  EXPECT_EQ(player().lifes, 1);
  EXPECT_EQ(prefs.getString("COINS"), "lots") << "nothing is written over a value the shop cannot read";
}

}  // namespace
