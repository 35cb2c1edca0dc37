// The coin store and the skins screen on the shipped catalogue: buying, the buy button,
// owned items, badges, selections that are no longer owned, the weapon grid order.
#include "menus/skins/StoreUI.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/UiTest.h"
#include "game/play/Materials.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "menus/skins/CoinShopButton.h"
#include "menus/skins/SkinsUI.h"
#include "menus/skins/StoreCoinProduct.h"
#include "menus/skins/WeaponSkinButton.h"
#include "menus/widgets/CanvasExtensions.h"
#include "scenes/skins/CoinCatalogue.h"
#include "scenes/skins/SkinsBuilder.h"
#include "scenes/skins/StoreBuilder.h"

namespace {

using engine::GameObject;
using engine::ui::UiTest;

// Plays through the coin store and the skins screen on one canvas, both working on the same save
// record. OpenStore() and OpenSkins() build their panel on first use and show it; the tests then
// call the handlers directly and read the result from the record or the widgets. Purchases and
// coins are put into the record before a panel opens, because the panels take their state from it
// at that point. Products, hooks, materials and the record are static and are set up anew for each
// test.
class StoreUITest : public ::testing::Test {
protected:
    void SetUp() override {
        GameHooks::ResetForTests();
        Properties::instance = std::make_unique<Properties>(PropertiesFile::LoadDefaults());
        Materials::SetStatic(Materials::LoadFromAssets());
        // Fills the product catalogue that FindProduct() and the panels use; the record is created
        // before it.
        scenes::HandOverCoinProducts();
        canvas = engine::ui::DefaultControls::CreateCanvas("Canvas");
    }
    void TearDown() override {
        StoreCoinProduct::products.clear();
        GameHooks::ResetForTests();
    }
    // The frame is stepped before the instance is returned, so callers get a panel that has
    // started.
    StoreUI* OpenStore() {
        if (!store) store = scenes::BuildStorePanel(canvas->GetTransform(), nullptr);
        store->SetActive(true);
        CanvasExtensions::SetVisible(store->GetComponent<engine::ui::CanvasGroup>(), true);
        harness.Step();
        return StoreUI::instance.Get();
    }
    SkinsUI* OpenSkins() {
        if (!skins) skins = scenes::BuildSkinsPanel(canvas->GetTransform(), nullptr);
        skins->SetActive(true);
        CanvasExtensions::SetVisible(skins->GetComponent<engine::ui::CanvasGroup>(), true);
        // Reads purchases and selections from the record. A test that changes the purchases
        // afterwards has to call it again.
        SkinsUI::instance->SetAllValues();
        SkinsUI::instance->OnOpen();
        harness.Step();
        return SkinsUI::instance.Get();
    }
    static Properties& Record() { return *Properties::instance; }
    // Valid after OpenStore(). The object's active state tells whether buying is offered at all,
    // and the button's interactable state tells whether the coins suffice.
    static engine::ui::Button* BuyButton() {
        return StoreUI::instance->purchaseItemButton->GetComponent<engine::ui::Button>();
    }

    engine::Harness harness;
    GameObject* canvas = nullptr;
    GameObject* store = nullptr;
    GameObject* skins = nullptr;
};

TEST_F(StoreUITest, BuyingAtExactlyTheCoinCountLeavesNothingAndSaves) {
    const StoreCoinProduct* brick = StoreCoinProduct::FindProduct("stage_brick");
    ASSERT_NE(brick, nullptr);
    // One coin below the price: the button is shown, but disabled.
    Record().coinCount = brick->price - 1;
    StoreUI* ui = OpenStore();
    ui->OpenPurchaseWindow("stage_brick", true);
    EXPECT_TRUE(ui->purchaseItemButton->ActiveSelf());
    EXPECT_FALSE(BuyButton()->IsInteractable()) << "one coin short";
    // Calls the handler past the disabled button, so the handler must refuse by itself.
    ui->OnPurchasePressed();
    EXPECT_FALSE(Record().IsCoinProductPurchased("stage_brick"));

    Record().coinCount = brick->price;
    // Opened again so that the button is judged by the new coin count.
    ui->OpenPurchaseWindow("stage_brick", true);
    EXPECT_TRUE(BuyButton()->IsInteractable());
    EXPECT_NE(UiTest::DisplayedTextOf("CoinLabel").find(std::to_string(brick->price)),
              std::string::npos);
    ui->OnPurchasePressed();
    EXPECT_EQ(Record().coinCount, 0);
    EXPECT_TRUE(Record().IsCoinProductPurchased("stage_brick"));
    // A stage texture raises the stage badge.
    EXPECT_EQ(Record().badgeCountStage, 1);
    EXPECT_FALSE(ui->purchaseWindow->Interactable()) << "the window closes";
    // Saved: a fresh load holds the purchase.
    Properties::instance.reset();
    PropertiesFile::LoadData(PropertiesFile::LoadDefaults());
    EXPECT_TRUE(Record().IsCoinProductPurchased("stage_brick"));
    EXPECT_EQ(Record().coinCount, 0);
}

TEST_F(StoreUITest, OwnedItemsOpenWithoutABuyButtonAndOwnedTilesOpenNothing) {
    Record().purchasedCoinProduct = {"target_plasma"};
    Record().coinCount = 10000;
    StoreUI* ui = OpenStore();
    ui->OpenPurchaseWindow("target_plasma", true);
    EXPECT_FALSE(ui->purchaseItemButton->ActiveSelf());
    // The button is hidden, yet a direct call must still take no coins for an owned item.
    ui->OnPurchasePressed();
    EXPECT_EQ(Record().coinCount, 10000) << "nothing bought twice";
    // Closed here so that the last check concerns the tile's click alone.
    ui->ClosePurchaseWindow();

    CoinShopButton* owned = nullptr;
    // Inactive tiles are searched too, so the tile is found whatever part of the store is showing.
    for (auto* b : GameObject::FindObjectsOfType<CoinShopButton>(true))
        if (b->itemId == "target_plasma") owned = b;
    ASSERT_NE(owned, nullptr);
    EXPECT_TRUE(owned->purchaseCheck->ActiveSelf());
    owned->OnClick();
    EXPECT_FALSE(ui->purchaseWindow->Interactable());
}

TEST_F(StoreUITest, BadgesRiseByItemTypeAndTheSkinsTabsClearThem) {
    // Enough for all six purchases, so no badge stays down for lack of coins.
    Record().coinCount = 100000;
    StoreUI* ui = OpenStore();
    struct Case {
        const char* id;
        int weapon, stage, target;
    };
    // The numbers are running totals. The two weapons bring the first to 2, the concrete and the
    // force field raise the stage and target badges to 1, and the hit sound and the colour unlock
    // raise none.
    for (Case c : {Case{"smg", 1, 0, 0}, Case{"revolver", 2, 0, 0}, Case{"hitsound_bell", 2, 0, 0},
                   Case{"stage_concrete", 2, 1, 0}, Case{"target_forcefield", 2, 1, 1},
                   Case{"stagecolorchange", 2, 1, 1}}) {
        SCOPED_TRACE(c.id);
        ui->OpenPurchaseWindow(c.id, true);
        ui->OnPurchasePressed();
        EXPECT_EQ(Record().badgeCountWeapon, c.weapon);
        EXPECT_EQ(Record().badgeCountStage, c.stage);
        EXPECT_EQ(Record().badgeCountTarget, c.target);
    }
    // The skins screen opens on its weapons tab, which clears the weapon badge.
    SkinsUI* s = OpenSkins();
    EXPECT_EQ(Record().badgeCountWeapon, 0);
    EXPECT_EQ(Record().badgeCountStage, 1);
    // Clears the badge of its own tab and leaves the target badge for the next one.
    s->SelectTab(s->tabs[1].tab.Get());
    EXPECT_EQ(Record().badgeCountStage, 0);
    EXPECT_EQ(Record().badgeCountTarget, 1);
    s->SelectTab(s->tabs[2].tab.Get());
    EXPECT_EQ(Record().badgeCountTarget, 0);
}

TEST_F(StoreUITest, SkinsSelectorsListOwnedTexturesAndUnownedSelectionsShowPositionZero) {
    Record().purchasedCoinProduct = {"stage_darktile", "stage_brick", "stage_concrete",
                                     "stage_whitemarble", "target_plasma", "target_forcefield"};
    Record().stageTexture = StageTexture::WhiteMarble;  // position 4 of the owned list
    Record().stageFloorTexture = StageTexture::BlackMarble;  // not owned
    Record().targetTexture = TargetTexture::Plasma;
    SkinsUI* s = OpenSkins();
    // Four owned textures plus the free grey tile at position 0. The target list has three in the
    // same way, from two owned.
    ASSERT_EQ(s->AvailableStageTextures().size(), 5u);
    EXPECT_EQ(s->AvailableTargetTextures().size(), 3u);
    EXPECT_EQ(s->stageTexture->Value(), 4);
    // The black marble is not in the list, so it has no position and the selector falls back to 0.
    EXPECT_EQ(s->stageFloorTexture->Value(), 0);
    EXPECT_EQ(s->targetTexture->Value(), 2) << "catalogue order: force field, then plasma";
    EXPECT_EQ(s->stageTexture->Options()[0], "Grey tile");
    // Positions count within the owned list: 1 is the dark tile, which comes right after the free
    // one.
    s->stageTexture->SetValue(1);
    EXPECT_EQ(Record().stageTexture, StageTexture::DarkTile);
    // The colour rows show only once the unlock is owned.
    EXPECT_FALSE(UiTest::Find("stageColorRRow"));
    Record().purchasedCoinProduct.push_back("stagecolorchange");
    // The purchase was written straight into the record, so the screen has to be told to read it
    // again.
    s->SetAllValues();
    EXPECT_TRUE(UiTest::Find("stageColorRRow"));
    // The slider runs in hundredths: 25 is stored as 0.25.
    UiTest::Find("stageColorR")->GetComponent<engine::ui::Slider>()->SetValue(25);
    EXPECT_FLOAT_EQ(Record().stageColor.r, 0.25f);
}

TEST_F(StoreUITest, OwnedWeaponsComeFirstAndTheFreeWeaponIsAlwaysSelectable) {
    Record().purchasedCoinProduct = {"blaster"};
    SkinsUI* s = OpenSkins();
    std::vector<WeaponSkinButton*> single;
    // Children come in layout order, so the indices below are the order seen on screen.
    for (engine::Transform* t : s->weaponLayoutGroup->GetTransform()->Children())
        single.push_back(t->GetGameObject()->GetComponent<WeaponSkinButton>());
    // The free weapon with the empty id, then the owned blaster, then the locked revolver.
    ASSERT_EQ(single.size(), 3u);
    EXPECT_EQ(single[0]->weaponId, "");
    EXPECT_EQ(single[1]->weaponId, "blaster");
    EXPECT_EQ(single[2]->weaponId, "revolver");
    EXPECT_TRUE(single[0]->IsSelectable());
    EXPECT_FALSE(single[2]->IsSelectable());
    EXPECT_FLOAT_EQ(single[2]->canvas->Alpha(), 0.5f);
    // The click handler is called directly, so the refusal must come from the handler and not from
    // the dimmed look.
    single[2]->OnClick();
    EXPECT_EQ(Record().selectedWeapon, "") << "a locked weapon is not chosen";
    single[1]->OnClick();
    harness.Step();
    EXPECT_EQ(Record().selectedWeapon, "blaster");
    // The frame moves from the free weapon to the chosen one, so one selection replaces the other.
    EXPECT_TRUE(single[1]->imageSelectedFrame->ActiveSelf());
    EXPECT_FALSE(single[0]->imageSelectedFrame->ActiveSelf());
}

}  // namespace
