/*
 * Lays out the coin gift and wires it to one GiftCoin component: three offer cards on a plate, a
 * button that claims and one that leaves. The cards go into the fields whose pictures GiftCoin
 * repaints as its highlight moves, so the look given here is only the starting one. The whole tree
 * is handed back inactive.
 */
#include "game/ui/GiftCoinPanel.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "game/menu/StaticStrings.h"
#include "game/services/ToastController.h"
#include "game/ui/GiftCoin.h"
#include "game/ui/PanelParts.h"

namespace game {

using eng::Entity;
using namespace panel;

namespace {

Entity* offerCard(eng::Scene& s, const char* name, Entity* parent, float x, int coins,
                  const std::string& look) {
  Entity* card = picture(s, name, parent, {0.5f, 0.6f}, {0.5f, 0.5f}, {x, 0}, {200, 220}, look);
  picture(s, "Coins", card, {0.5f, 0.6f}, {0.5f, 0.5f}, {0, 0}, {96, 96}, "ui_item_coins");
  label(*element(s, "Amount", card, {0.5f, 0.18f}, {0.5f, 0.5f}, {0, 0}, {180, 50}), 40)->text =
      std::to_string(coins);
  return card;
}

}  // namespace

Entity* buildGiftCoinPanel(eng::Scene& s, Entity* parent, Entity* finishContent) {
  Entity* root = fill(s, "GiftCoin", parent);
  auto* gift = root->addComponent<GiftCoin>();
  gift->imgChoose = art("ui_shop_card_selected");
  gift->unimgChoose = art("ui_shop_card_unselected");
  gift->finish = finishContent;
  gift->toastPrefab = ToastController::kTemplate;
  gift->toastParent = parent;
  Entity* giftPlate = plate(s, root, {860, 520});
  gift->giftcoin1 =
      offerCard(s, "giftcoin1", giftPlate, -250, StaticStrings::Finish_Coins1, gift->unimgChoose);
  // The order must match coinsOf in GiftCoin.cpp: when k is 2 the highlight is on giftcoin2 and
  // the payment is Finish_Coins2, the amount written on this card.
  gift->giftcoin2 = offerCard(s, "giftcoin2", giftPlate, 0, StaticStrings::Finish_Coins2, gift->unimgChoose);
  gift->giftcoin3 =
      offerCard(s, "giftcoin3", giftPlate, 250, StaticStrings::Finish_Coins3, gift->unimgChoose);
  roundButton(s, "FreeCoin", giftPlate, {0.5f, 0.17f}, {0, 0}, 120, "video", [gift] { gift->FreeCoin(); });
  // Leaving takes the same way out as a paid gift: the gift is hidden, finishContent appears and
  // the coin total is rewritten.
  roundButton(s, "GiftClose", giftPlate, {1, 1}, {-46, -46}, 72, "close",
              [gift] { gift->ShowLevelCompleted(); });
  root->setActive(false);
  return root;
}

}  // namespace game
