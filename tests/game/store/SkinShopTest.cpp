// The skin shop of the menu: seven skins bought with gems and chosen to play with.
#include <string>

#include "engine/core/Log.h"
#include "game/store/StoreSkinController.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/game/store/MenuShopFixture.h"

namespace {

// Ownership and gems are written to prefs first, then open() builds the shop, and the cards are
// read back by name, child position, sprite and tint.
class SkinShop : public MenuShopFixture {
 protected:
  game::StoreSkinController* shop = nullptr;

  void open() {
    // The controller belongs to the scene it was opened in. After the scene is loaded again,
    // open() has to run before shop or look() is used.
    shop = game::openSkinShop(scene());
    frames(1);
  }
  eng::Entity* card(int skin) { return findAny("SkinCard" + std::to_string(skin)); }
  // The card's look: "selected", "unselected", "lit" or "dark" (the tinted cards of skins 6 and 7).
  std::string look(int skin) {
    auto* img = card(skin)->getComponent<eng::UiImage>();
    // Cards 6 and 7 show their state by tint alone, so their sprite is not compared; full red and
    // full alpha count as lit.
    if (skin >= 6) return img->color().r == 1 && img->color().a == 1 ? "lit" : "dark";
    // A tint on cards 1 to 5 is never expected. It becomes '?' in looks() and so fails any
    // comparison there.
    if (img->color().r != 1) return "tinted";
    return img->sprite() == shop->imgSelected ? "selected" : "unselected";
  }
  // Every card's look, cards 1 to 7, one letter each: S selected, u unselected, L lit, d dark.
  std::string looks() {
    std::string out;
    for (int n = 1; n <= 7; ++n) {
      const std::string l = look(n);
      out += l == "selected" ? 'S' : l == "unselected" ? 'u' : l == "lit" ? 'L' : l == "dark" ? 'd' : '?';
    }
    return out;
  }
  // The buy button is the card's fifth child and the owned label its sixth, both found by
  // position, so the order in which a card is built matters to these tests.
  bool buyShown(int skin) { return card(skin)->children()[4]->activeInHierarchy(); }
  std::string price(int skin) { return textOf(card(skin)->findChild("Price")); }
  void own(int skin) {
    // Ownership takes two keys with the number at the end, such as "player3" and "useplayer3". The
    // bare key "player" is a different one and holds the number of the chosen skin.
    prefs.setInt("player" + std::to_string(skin), 1);
    prefs.setInt("useplayer" + std::to_string(skin), 1);
  }
};

TEST_F(SkinShop, AFreshStoreOpensWithTheFreeSkinOwnedAndChosen) {
  open();
  EXPECT_TRUE(shown("SkinShopGUI"));
  EXPECT_FALSE(shown("Map"));
  EXPECT_EQ(prefs.getInt("player1"), 1);
  EXPECT_EQ(prefs.getInt("useplayer1"), 1);
  EXPECT_EQ(prefs.getInt("player"), 1);
  EXPECT_EQ(looks(), "Suuuudd");
  EXPECT_FALSE(buyShown(1));
  for (int n = 2; n <= 7; ++n) EXPECT_TRUE(buyShown(n)) << n;
  const char* names[] = {"Zip", "Manu", "Senti", "Leo", "Knight"};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(textOf(card(n)->findChild("Title")), names[n - 1]);
  // The space after the number is part of the label and is compared too; an owned skin shows "0"
  // without one.
  EXPECT_EQ(price(2), "500 ");
  EXPECT_EQ(price(3), "999 ");
  EXPECT_EQ(price(4), "1500 ");
  EXPECT_EQ(price(5), "1700 ");
  EXPECT_EQ(text("Gems"), "Gems: 0");
}

// Opening the shop keeps a skin the player owns and chose; only a choice that is no owned skin falls
// back to the free one, with a log line when something was saved.
TEST_F(SkinShop, OpeningKeepsAnOwnedChoiceAndFallsBackFromAnythingElse) {
  struct Case {
    int saved;
    bool ownIt;
    int chosen;
    int logLines;
  };
  // An owned 4 or 6 is kept. 0 stands for no choice and falls back to skin 1 silently, while an
  // unowned 4 and the numbers 9 and -3, which no card has, fall back with one log line each.
  const Case cases[] = {{4, true, 4, 0},  {6, true, 6, 0},  {0, false, 1, 0},
                        {4, false, 1, 1}, {9, false, 1, 1}, {-3, false, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("saved " + std::to_string(c.saved));
    // Scene and store both start over for each case, so no shop or ownership from the case before
    // is left.
    engine.loadSceneNow("MenuScene");
    prefs.open("");
    prefs.setInt("player", c.saved);
    if (c.ownIt) own(c.saved);
    // The capture has to exist before open(), which writes the line, and a new one for each case
    // keeps the counts from adding up.
    LogCapture log;
    open();
    EXPECT_EQ(prefs.getInt("player"), c.chosen);
    EXPECT_EQ(log.count("is not an owned skin"), c.logLines);
    EXPECT_EQ(look(c.chosen), c.chosen >= 6 ? "lit" : "selected");
  }
}

TEST_F(SkinShop, OwnedSkinsShowNoBuyButtonAndAPriceOfNothing) {
  own(3);
  own(7);
  open();
  EXPECT_FALSE(buyShown(3));
  EXPECT_EQ(price(3), "0");
  EXPECT_FALSE(buyShown(7));
  EXPECT_TRUE(card(7)->children()[5]->activeInHierarchy()) << "the owned label";
  EXPECT_FALSE(card(6)->children()[5]->activeInHierarchy());
  EXPECT_TRUE(buyShown(2));
  EXPECT_EQ(price(2), "500 ");
}

// Each skin at exactly its price and one gem short.
TEST_F(SkinShop, BuyingPaysTheExactPriceSelectsTheSkinAndShortBalancesSellNothing) {
  struct Case {
    int skin, gems;
    bool sold;
    const char* toast;
  };
  // Skins 2 to 4 and skins 5 to 7 refuse in different words, and the texts are compared letter for
  // letter, spelling included.
  const Case cases[] = {{2, 500, true, "Purchase complete!"},  {2, 499, false, "Insufficient Funds!"},
                        {3, 999, true, "Purchase complete!"},  {4, 1499, false, "Insufficient Funds!"},
                        {5, 1700, true, "Purchase complete!"}, {5, 1699, false, "Not enought gems!"},
                        {6, 6000, true, "Purchase complete!"}, {7, 6999, false, "Not enought gems!"},
                        {7, 7000, true, "Purchase complete!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("skin " + std::to_string(c.skin) + " with " + std::to_string(c.gems));
    engine.loadSceneNow("MenuScene");
    prefs.open("");
    prefs.setInt("GEMS", c.gems);
    open();
    click("SkinCard" + std::to_string(c.skin) + "/BuyButton");
    EXPECT_EQ(toast(), c.toast);
    const std::string n = std::to_string(c.skin);
    EXPECT_EQ(prefs.getInt("player" + n), c.sold ? 1 : 0);
    EXPECT_EQ(prefs.getInt("useplayer" + n), c.sold ? 1 : 0);
    // A refused purchase leaves 1 here, because opening the shop had already chosen the free skin.
    EXPECT_EQ(prefs.getInt("player"), c.sold ? c.skin : 1);
    EXPECT_EQ(prefs.getInt("GEMS"), c.sold ? 0 : c.gems);
    EXPECT_EQ(buyShown(c.skin), !c.sold);
    if (c.sold) {
      EXPECT_EQ(text("txtGem"), "0") << "the menu's gem label";
      EXPECT_EQ(look(c.skin), c.skin >= 6 ? "lit" : "selected");
      EXPECT_EQ(look(1), "unselected");
    }
  }
}

TEST_F(SkinShop, SkinsTwoToFourSendAShortBuyerToTheCurrencyPanelAfterTheToast) {
  prefs.setInt("GEMS", 499);
  open();
  click("SkinCard2/BuyButton");
  // After 1.1 s the shop and the toast are still up, and 0.2 s later both are gone, so the change
  // of panel has to fall between 1.1 and 1.3 s after the click.
  runFor(1.1);
  EXPECT_TRUE(shown("SkinShopGUI"));
  EXPECT_EQ(toast(), "Insufficient Funds!");
  runFor(0.2);
  EXPECT_FALSE(shown("SkinShopGUI"));
  EXPECT_TRUE(shown("CurrencyGUI"));
  EXPECT_EQ(toast(), "<none>");

  // Skin 5 only says so, and the shop stays.
  engine.loadSceneNow("MenuScene");
  prefs.setInt("GEMS", 1699);
  open();
  click("SkinCard5/BuyButton");
  // Two seconds is well beyond the 1.3 s by which skin 2 had changed panels, so a late change
  // would be seen.
  runFor(2);
  EXPECT_TRUE(shown("SkinShopGUI"));
  EXPECT_FALSE(shown("CurrencyGUI"));
}

TEST_F(SkinShop, AShopClosedBeforeTheToastEndsOpensNoCurrencyPanel) {
  prefs.setInt("GEMS", 10);
  open();
  click("SkinCard3/BuyButton");
  // Closing at 0.5 s and waiting 1.5 s more reaches 2 s after the click, so a change of panel
  // still pending after the close would have happened by then.
  runFor(0.5);
  click("CloseShop");
  EXPECT_TRUE(shown("Map"));
  runFor(1.5);
  EXPECT_FALSE(shown("CurrencyGUI"));
  EXPECT_TRUE(shown("Map"));
}

TEST_F(SkinShop, ABoughtSkinIsNeverPaidForTwice) {
  // 1200 gems would pay the 500 twice, so a balance of 700 shows that the second purchase was
  // refused for being owned and not for lack of gems.
  prefs.setInt("GEMS", 1200);
  open();
  click("SkinCard2/BuyButton");
  // The handler is called directly because click() would stop at the buy button, which is hidden
  // once the skin is sold.
  shop->BuySkin1();  // a second tap that reaches the shop before the button hides
  EXPECT_EQ(prefs.getInt("GEMS"), 700);
  EXPECT_EQ(prefs.getInt("player"), 2);
}

TEST_F(SkinShop, ChoosingNeedsAnOwnedSkinAndEveryCardShowsTheChoice) {
  own(3);
  own(6);
  open();
  shop->UsePlayer4();  // not owned: nothing changes
  EXPECT_EQ(prefs.getInt("player"), 1);
  // Skin 6 is owned here and still dark: the tint tells whether a skin is chosen, not whether it
  // is owned.
  EXPECT_EQ(looks(), "Suuuudd");
  click("SkinCard6");
  EXPECT_EQ(prefs.getInt("player"), 6);
  // Card 1 loses its selected sprite and card 6 lights up, so a choice has to update both kinds of
  // card.
  EXPECT_EQ(looks(), "uuuuuLd");
  click("SkinCard3");
  EXPECT_EQ(prefs.getInt("player"), 3);
  EXPECT_EQ(looks(), "uuSuudd") << "no card keeps the look of the skin chosen before";
  click("SkinCard1");
  EXPECT_EQ(looks(), "Suuuudd");
}

TEST_F(SkinShop, ReopeningShowsTheBalanceAgainAndClosingShowsTheMap) {
  open();
  click("CloseShop");
  EXPECT_FALSE(shown("SkinShopGUI"));
  EXPECT_TRUE(shown("Map"));
  prefs.setInt("GEMS", 321);
  open();
  EXPECT_EQ(text("Gems"), "Gems: 321");
  // No frame runs between this click and the checks, so the change to the currency panel has to be
  // immediate, unlike the delayed one after a short purchase.
  click("MoreGemsButton");
  EXPECT_FALSE(shown("SkinShopGUI"));
  EXPECT_TRUE(shown("CurrencyGUI"));
}

}  // namespace
