// The menu's currency panel: gems traded for coins, and gem packs bought through our development
// store, whose answers may fail, come twice, or come after the panel closed.
#include <filesystem>
#include <memory>
#include <string>

#include "game/store/LocalPurchaseStore.h"
#include "game/store/StoreIAP.h"
#include "tests/engine/audio/LogCapture.h"
#include "tests/game/store/MenuShopFixture.h"

namespace {

using game::LocalPurchaseStore;
using game::PurchaseResult;
using game::Purchases;

class CurrencyPanel : public MenuShopFixture {
 protected:
  std::shared_ptr<LocalPurchaseStore> store = std::make_shared<LocalPurchaseStore>();

  void SetUp() override {
    MenuShopFixture::SetUp();
    Purchases::UseStore(store);
  }
  void open() {
    game::openCurrencyPanel(scene());
    frames(1);
  }
  // Until the development store has answered.
  void answer() { frames(LocalPurchaseStore::kAnswerFrames + 3); }
};

TEST_F(CurrencyPanel, GemsTradeForCoinsAndTheMenuLabelsShowTheNewBalances) {
  struct Case {
    const char* button;
    int gems, coins, gemsAfter, coinsAfter;
    const char* toast;
  };
  const Case cases[] = {{"Buy600Coins", 200, 0, 0, 600, "Purchase complete!"},
                        {"Buy600Coins", 199, 0, 199, 0, "Insufficient Funds!"},
                        {"Buy1500Coins", 700, 1, 200, 1501, "Purchase complete!"},
                        {"Buy3500Coins", 1000, 0, 0, 3500, "Purchase complete!"},
                        {"Buy3500Coins", 999, 0, 999, 0, "Insufficient Funds!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.gems));
    engine.loadSceneNow("MenuScene");
    prefs.open("");
    prefs.setInt("GEMS", c.gems);
    prefs.setInt("COINS", c.coins);
    open();
    click(c.button);
    EXPECT_EQ(prefs.getInt("GEMS"), c.gemsAfter);
    EXPECT_EQ(prefs.getInt("COINS"), c.coinsAfter);
    EXPECT_EQ(toast(), c.toast);
    EXPECT_EQ(text("txtGem"), std::to_string(c.gemsAfter));
    EXPECT_EQ(text("txtCoin"), std::to_string(c.coinsAfter));
    runFor(1.6);
    EXPECT_EQ(toast(), "<none>");
  }
}

TEST_F(CurrencyPanel, CloseHidesThePanelAndShowsTheMap) {
  open();
  EXPECT_FALSE(shown("Map"));
  click("CloseIAP");
  EXPECT_FALSE(shown("CurrencyGUI"));
  EXPECT_TRUE(shown("Map"));
}

TEST_F(CurrencyPanel, AGemPackIsCreditedWhenTheStoreAnswersAndATapMeanwhileStartsNoSecondPayment) {
  prefs.setInt("GEMS", 7);
  open();
  EXPECT_EQ(text("GemPack500/Cost"), "$0.99");
  click("GemPack500");
  EXPECT_FALSE(pressable("GemPack500")) << "the packs wait for the answer";
  EXPECT_FALSE(pressable("GemPack1500"));
  EXPECT_FALSE(Purchases::BuyGems("gems_1500", nullptr));
  EXPECT_EQ(prefs.getInt("GEMS"), 7);
  answer();
  EXPECT_EQ(prefs.getInt("GEMS"), 507);
  EXPECT_EQ(text("txtGem"), "507");
  EXPECT_EQ(text("Balance"), "Coins: 0   Gems: 507");
  EXPECT_EQ(toast(), "Purchase complete!");
  EXPECT_TRUE(pressable("GemPack500"));
  EXPECT_EQ(prefs.getInt("IAP_LAST_ORDER"), 1) << "one order went to the store";
  click("GemPack5000");
  answer();
  EXPECT_EQ(prefs.getInt("GEMS"), 5507);
}

TEST_F(CurrencyPanel, AnOrderReportedTwiceIsCreditedOnce) {
  store->answerTwice = true;
  open();
  click("GemPack1500");
  answer();
  frames(5);
  EXPECT_EQ(prefs.getInt("GEMS"), 1500);
  EXPECT_EQ(prefs.getInt("IAP_ORDER_local-1"), 1500);
}

TEST_F(CurrencyPanel, AnAnswerAfterThePanelClosedIsStillCreditedOnce) {
  open();
  click("GemPack500");
  click("CloseIAP");
  answer();
  EXPECT_EQ(prefs.getInt("GEMS"), 500);
  EXPECT_EQ(text("txtGem"), "500") << "the menu's label shows it";
  EXPECT_EQ(toast(), "Purchase complete!") << "said on the menu behind the panel";
  // Opened again, the panel takes orders again.
  open();
  EXPECT_TRUE(pressable("GemPack500"));
}

TEST_F(CurrencyPanel, AnAnswerAfterTheMenuWasLeftIsCreditedWithoutThePanel) {
  store->answerTwice = true;
  open();
  click("GemPack5000");
  engine.loadSceneNow("MenuScene");  // the panel and its labels are gone
  answer();
  EXPECT_EQ(prefs.getInt("GEMS"), 5000);
  EXPECT_FALSE(Purchases::Waiting());
}

// The "IAP_FAIL" setting makes the development store decline, as a real one would.
TEST_F(CurrencyPanel, ADeclinedOrCancelledPurchaseCreditsNothingAndSaysSo) {
  struct Case {
    const char* setting;
    bool asText;
    const char* toast;
    int gems;
  };
  const Case cases[] = {{"1", true, "Purchase failed!", 0},        {"fail", true, "Purchase failed!", 0},
                        {"1", false, "Purchase failed!", 0},       {"cancel", true, "Purchase cancelled", 0},
                        {"0", true, "Purchase complete!", 500},    {"", true, "Purchase complete!", 500},
                        {"maybe", true, "Purchase complete!", 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + (c.asText ? " as text" : " as a number"));
    engine.loadSceneNow("MenuScene");
    prefs.open("");
    if (c.asText)
      prefs.setString("IAP_FAIL", c.setting);
    else
      prefs.setInt("IAP_FAIL", std::stoi(c.setting));
    open();
    click("GemPack500");
    answer();
    EXPECT_EQ(prefs.getInt("GEMS"), c.gems);
    EXPECT_EQ(toast(), c.toast);
    EXPECT_TRUE(pressable("GemPack500")) << "a failed purchase may be tried again";
  }
}

// What a store may send that is not a sale of a gem pack credits nothing.
TEST_F(CurrencyPanel, AnswersThatAreNoSaleOfAGemPackCreditNothing) {
  const struct {
    const char* product;
    const char* order;
  } cases[] = {
      {"gems_9999", "o-1"}, {"gems_500", ""}, {"gems_500", "o'; DROP TABLE x;--"}, {"gems_500", "o/../../x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    PurchaseResult r;
    r.status = PurchaseResult::Status::Purchased;
    r.product = c.product;
    r.orderId = c.order;
    EXPECT_FALSE(Purchases::Credit(r));
  }
  EXPECT_EQ(prefs.getInt("GEMS"), 0);
  EXPECT_FALSE(Purchases::BuyGems("gems_9999", nullptr));
}

// A store that reports an order again in a later run (as platform stores do with orders that were
// not finished) finds it credited: the mark is saved with the gems.
TEST_F(CurrencyPanel, AnOrderCreditedInAnEarlierRunIsNotCreditedAgain) {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "hoplands-iap-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  PurchaseResult r;
  r.status = PurchaseResult::Status::Purchased;
  r.product = "gems_1500";
  r.orderId = "GPA.3312-0001";
  {
    eng::SettingsStore& saved = eng::SettingsStore::open(dir);
    EXPECT_TRUE(Purchases::Credit(r));
    saved.close();
  }
  eng::SettingsStore& again = eng::SettingsStore::open(dir);
  EXPECT_EQ(again.getInt("GEMS"), 1500);
  EXPECT_FALSE(Purchases::Credit(r));
  EXPECT_EQ(again.getInt("GEMS"), 1500);
  again.close();
  eng::SettingsStore::open("");
  fs::remove_all(dir);
}

// Order numbers go on from the last run's, and a counter that was damaged passes over the numbers
// already credited, so a new order is never taken for one paid before.
TEST_F(CurrencyPanel, ANewOrderNeverTakesTheNumberOfOneAlreadyCredited) {
  struct Case {
    const char* name;
    bool damaged;
    const char* credited;
  };
  for (const Case& c : {Case{"counter kept", false, "IAP_ORDER_local-42"},
                        Case{"counter damaged", true, "IAP_ORDER_local-3"}}) {
    SCOPED_TRACE(c.name);
    engine.loadSceneNow("MenuScene");
    prefs.open("");
    if (c.damaged)
      prefs.setString("IAP_LAST_ORDER", "forty");
    else
      prefs.setInt("IAP_LAST_ORDER", 41);
    for (const char* seen : {"IAP_ORDER_local-1", "IAP_ORDER_local-2", "IAP_ORDER_local-41"})
      prefs.setInt(seen, 500);
    open();
    click("GemPack500");
    answer();
    EXPECT_EQ(prefs.getInt("GEMS"), 500);
    EXPECT_EQ(prefs.getInt(c.credited), 500);
  }
}

}  // namespace
