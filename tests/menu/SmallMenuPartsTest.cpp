// The menu's small helpers: the arena's profile card and the companion-popup opener.
#include "MenuFixture.h"
#include "menu/hud/ProfileCar.h"
#include "menu/meta/MenuController.h"
#include "menu/meta/MetaPanels.h"
#include "ui/AnimationPopup.h"

// The card is assembled by hand: each child object is created under the root and handed to the
// card's field, because CallStart writes straight into those fields. The wreck is then reported by
// operation name with an empty argument list instead of a direct call, so the test also fails if
// the card stops accepting that name.
TEST_F(MenuTest, ProfileCardShowsNameAndFlagUntilWrecked) {
    engine::BuildScope scope;
    engine::GameObject* root = engine::GameObject::create("ProfileCar");
    auto* card = root->addComponent<ProfileCar>();
    card->textName = engine::GameObject::create("textName", root)->addComponent<engine::Text>();
    card->imageFlag = engine::GameObject::create("imageFlag", root)->addComponent<engine::Image>();
    card->imageDestroy = engine::GameObject::create("imageDestroy", root);
    card->CallStart("Nova", "Flags/fr_64");
    EXPECT_EQ(card->textName->text, "Nova");
    EXPECT_EQ(card->imageFlag->sprite, "Flags/fr_64");
    EXPECT_FALSE(card->imageDestroy->activeSelf());
    EXPECT_EQ(card->nameCar, "Nova");
    EXPECT_EQ(card->spriteCar, "Flags/fr_64");
    ASSERT_TRUE(card->callOperation("CallDestroy", {}));
    EXPECT_TRUE(card->imageDestroy->activeSelf());
}

// Closing the popup with its animation first makes the reopening meaningful: whatever the closing
// did to the content, ShowPopUpgradeGirl has to bring it back at scale 1, with no frames in
// between.
TEST_F(MenuTest, MenuControllerOpensTheUpgradePopupAtFullSize) {
    startMenu();
    MenuController* mc = MenuController::instance();
    ASSERT_NE(mc, nullptr);
    ASSERT_TRUE(mc->popUpgradeGirl);
    auto* anim = mc->popUpgradeGirl->getComponent<AnimationPopup>();
    ASSERT_NE(anim, nullptr);
    anim->HintAnimated();
    seconds(1);
    EXPECT_FALSE(mc->popUpgradeGirl->activeSelf());
    mc->ShowPopUpgradeGirl();
    EXPECT_TRUE(mc->popUpgradeGirl->activeSelf());
    ASSERT_TRUE(anim->content);
    EXPECT_EQ(anim->content->transform().localScale(), glm::vec3(1.0f));
    // Without a popup the button does nothing.
    mc->popUpgradeGirl = nullptr;
    // There is nothing to compare here; the check is that the call returns.
    mc->ShowPopUpgradeGirl();
}
