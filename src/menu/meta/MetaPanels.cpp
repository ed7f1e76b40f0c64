/*
 * Builds the login, missions and companion panels in code instead of loading them from a scene.
 * Each builder creates the object tree, adds the component that runs it, fills that component's
 * references and binds the buttons to its operations by name. The private helpers at the top make
 * the shared pieces: nodes, images, labels, buttons, cards and bubbles. The three popups are
 * returned hidden, so something else has to open them. Child order and list order matter, because
 * the components find some parts by index.
 */
#include "menu/meta/MetaPanels.h"

#include <string>

#include "menu/meta/DailyMission.h"
#include "menu/meta/GirlControll.h"
#include "menu/meta/GirlControllIdle.h"
#include "menu/meta/HintTextHello.h"
#include "menu/meta/PopUpgradeGirl.h"
#include "menu/meta/UILogin7Day.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "ui/AnimationPopup.h"
#include "ui/WidgetKit.h"

namespace menu {

namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAlign;

// The palette of the meta panels: a deep navy card, lighter rows, gold for what is ready.
constexpr glm::vec4 kBackdrop{0.0f, 0.0f, 0.0f, 0.62f};
constexpr glm::vec4 kCard{0.13f, 0.19f, 0.34f, 1.0f};
constexpr glm::vec4 kRow{0.22f, 0.32f, 0.52f, 1.0f};
// Marks the login days that give a car instead of coins.
constexpr glm::vec4 kCarDay{0.42f, 0.27f, 0.58f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.18f, 1.0f};
constexpr glm::vec4 kBubble{1.0f, 1.0f, 1.0f, 0.96f};
// Dark text for the light speech bubbles.
constexpr glm::vec4 kInk{0.12f, 0.14f, 0.22f, 1.0f};

// Touch targets stay at least this tall (reference pixels).
constexpr float kButtonHeight = 96.0f;

GameObject* node(GameObject* parent, const std::string& name, glm::vec2 size, glm::vec2 at) {
    GameObject* g = GameObject::create(name, parent);
    // Offsets are measured from the middle of the parent with y upwards; the size arithmetic in
    // the builders below relies on that.
    g->addComponent<engine::RectTransform>()->size(size).at(at);
    return g;
}

Image* image(GameObject* g, const std::string& sprite, glm::vec4 color = glm::vec4(1.0f),
             bool sliced = false) {
    auto* img = g->addComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    img->sliced = sliced;
    // Only a real picture keeps its proportions. A sliced panel has to stretch to its box, and an
    // image without a sprite is just a coloured area.
    img->preserveAspect = !sliced && !sprite.empty();
    return img;
}

Text* label(GameObject* parent, const std::string& name, const std::string& text, glm::vec2 size,
            glm::vec2 at, int fontSize, TextAlign align = TextAlign::Center) {
    GameObject* g = node(parent, name, size, at);
    auto* t = g->addComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = align;
    return t;
}

// A 9-sliced button with a white bold caption and an optional icon left of it.
Button* button(GameObject* parent, const std::string& name, const std::string& sprite,
               glm::vec2 size, glm::vec2 at, const std::string& caption, int fontSize = 34,
               const std::string& icon = "") {
    GameObject* g = node(parent, name, size, at);
    image(g, sprite, glm::vec4(1.0f), true);
    auto* b = g->addComponent<Button>();
    float textX = 0;
    if (!icon.empty()) {
        // The icon takes 62% of the button's height and sits 18 from the left edge. For the 380 by
        // 104 button, s is 64.48, the icon's centre is at -139.76 and the caption moves right by
        // 32.24.
        const float s = size.y * 0.62f;
        GameObject* ic = node(g, "Icon", {s, s}, {-size.x / 2 + s / 2 + 18, 3});
        // The icon lies over the button, so it must let touches through to it.
        image(ic, icon)->raycastTarget = false;
        textX = s / 2;
    }
    // The width shrinks by twice the shift, which keeps the caption's right edge 12 inside the
    // button with or without an icon.
    auto* t =
        label(g, "Label", caption, {size.x - 24 - 2 * textX, size.y - 16}, {textX, 4}, fontSize);
    (void)t;
    return b;
}

// Full-screen root with a dimmed backdrop and a centred card; returns the card.
GameObject* popup(GameObject* canvas, const std::string& name, glm::vec2 cardSize,
                  const std::string& title, GameObject** root) {
    // The component, backdrop and card all hang on this root, so switching it off hides the whole
    // popup at once.
    GameObject* r = GameObject::create(name, canvas);
    r->addComponent<engine::RectTransform>()->stretch();
    GameObject* backdrop = GameObject::create("Backdrop", r);
    backdrop->addComponent<engine::RectTransform>()->stretch();
    image(backdrop, "", kBackdrop);  // also takes the touches meant for the menu below
    GameObject* card = node(r, "Card", cardSize, {0, 0});
    image(card, "sprites/panel", kCard, true);
    // Leaves 120 free on each side; the close button reaches 108 in from the card's edge, so the
    // title box does not run under it.
    label(card, "Title", title, {cardSize.x - 240, 72}, {0, cardSize.y / 2 - 58}, 50);
    auto* anim = r->addComponent<AnimationPopup>();
    // The animation is given the card and not the root, so the backdrop is not part of its
    // content.
    anim->content = card;
    r->addComponent<engine::UiCard>();  // the keys stay on the card
    *root = r;
    return card;
}

// The round close button in the card's top-right corner.
Button* closeButton(GameObject* card, glm::vec2 cardSize, const std::string& name) {
    // Level with the title. With a half size of 44, the button stays 20 from the right edge and 14
    // from the top.
    return button(card, name, "sprites/button_red", {88, 88},
                  {cardSize.x / 2 - 64, cardSize.y / 2 - 58}, "X", 40);
}

// A look of the companion: the bust picture, named after its field.
GameObject* look(GameObject* parent, const std::string& name, int index, glm::vec2 size,
                 glm::vec2 at) {
    GameObject* g = node(parent, name, size, at);
    // The index is the number in the sprite's name and also the stored look it stands for, 0 to 2.
    image(g, "sprites/girl_face_" + std::to_string(index))->raycastTarget = false;
    return g;
}

// A speech bubble with its text; returns the text.
Text* bubble(GameObject* parent, const std::string& name, glm::vec2 size, glm::vec2 at,
             int fontSize) {
    GameObject* g = node(parent, name, size, at);
    image(g, "sprites/panel", kBubble, true)->raycastTarget = false;
    // The text is a child of the bubble's panel, so a caller that wants to hide the whole bubble
    // goes through the text's parent.
    Text* t = label(g, "textGirl", "", size - glm::vec2(36, 24), {0, 3}, fontSize);
    t->color = kInk;
    t->outline = false;
    t->bold = true;
    return t;
}

}  // namespace

// --- seven-day login -----------------------------------------------------------------------------

GameObject* buildLogin7DayPanel(GameObject* canvas) {
    const glm::vec2 cardSize{1180, 600};
    GameObject* root = nullptr;
    GameObject* card = popup(canvas, "uiLogin7Day", cardSize, "7-Day Login Rewards", &root);
    // Sits on the root and not on the card; the buttons below bind to it and the day cells are
    // handed to it.
    auto* login = root->addComponent<UILogin7Day>();

    label(card, "Subtitle", "Come back every day for a bigger reward!", {900, 40}, {0, 186}, 26)
        ->bold = false;

    const glm::vec2 cellSize{150, 236};
    const float spacing = 162;
    for (int day = 1; day <= UILogin7Day::kDays; ++day) {
        // A car number of 0 or more marks a car day; a negative entry means the day pays coins.
        const bool carDay = UILogin7Day::kDayCar[day - 1] >= 0;
        // Day 4 is the middle: day 1 lands at x -486 and day 7 at 486. Cells 150 wide at steps of
        // 162 leave gaps of 12.
        const glm::vec2 at{(day - 4) * spacing, 30};
        GameObject* cell = node(card, "Day" + std::to_string(day), cellSize, at);
        image(cell, "sprites/panel", carDay ? kCarDay : kRow, true);

        // child 0: the highlight of the day waiting to be claimed
        // (a gold frame: the gold card with the cell's own colour inset)
        GameObject* highlight = node(cell, "Highlight", cellSize + glm::vec2(16, 16), {0, 0});
        image(highlight, "sprites/panel", kGold, true)->raycastTarget = false;
        // Covers all but a band of the gold card: 166 against 144 in width leaves 11 on each side.
        // It repeats the cell's colour, so the cell seems to have only gained a frame.
        GameObject* inner = node(highlight, "Inner", cellSize - glm::vec2(6, 6), {0, 1});
        image(inner, "sprites/panel", carDay ? kCarDay : kRow, true)->raycastTarget = false;
        highlight->setActive(false);
        // child 1: the day's name
        label(cell, "Title", "Day " + std::to_string(day), {cellSize.x - 12, 40}, {0, 88}, 30);
        // child 2: the reward, whose child 2 is the claimed sign
        GameObject* reward = node(cell, "Reward", {cellSize.x, 180}, {0, -20});
        // Icon, Amount and Claimed must be created in this order, since the claimed sign is looked
        // up as child 2. A new child belongs after them.
        GameObject* icon = node(reward, "Icon", {96, 96}, {0, 20});
        image(icon, carDay ? "sprites/gift" : "sprites/coin")->raycastTarget = false;
        const std::string amount =
            carDay ? "New car" : std::to_string(UILogin7Day::kDayCoins[day - 1]);
        Text* amountText = label(reward, "Amount", amount, {cellSize.x - 12, 40}, {0, -52}, 30);
        if (!carDay) amountText->color = kGold;
        // A dark veil over the picture and amount. It is 180 tall and the reward sits 20 below the
        // middle, so the day's name above stays readable.
        GameObject* claimed = node(reward, "Claimed", {cellSize.x, 180}, {0, 0});
        image(claimed, "", glm::vec4(0.05f, 0.08f, 0.16f, 0.72f))->cornerRadius = 18;
        GameObject* tick = node(claimed, "Tick", {84, 84}, {0, 22});
        image(tick, "sprites/star_on")->raycastTarget = false;
        label(claimed, "Label", "Claimed", {cellSize.x - 12, 36}, {0, -50}, 26);
        claimed->setActive(false);

        if (!carDay) {
            // An invisible marker whose position serves as a coin position for the day. The
            // component has fields for days 1, 2, 4, 5 and 6; a marker for another day would be
            // built but kept nowhere.
            GameObject* pos = node(cell, "posCoin" + std::to_string(day), {10, 10}, {0, 0});
            switch (day) {
                case 1:
                    login->posCoin1 = pos;
                    break;
                case 2:
                    login->posCoin2 = pos;
                    break;
                case 4:
                    login->posCoin4 = pos;
                    break;
                case 5:
                    login->posCoin5 = pos;
                    break;
                case 6:
                    login->posCoin6 = pos;
                    break;
                default:
                    break;
            }
        }
        // Added in day order, so day n is entry n - 1.
        login->listUIReward.emplace_back(cell);
    }

    Button* claim = button(card, "btnActiveClaim", "sprites/button_blue", {260, kButtonHeight},
                           {-170, -214}, "Claim", 36);
    // The text must match the name the component registers its operation under, so a rename has to
    // be made on both sides.
    claim->bind(login, "ButtonClaim", 1);
    Button* claimX3 =
        button(card, "btnActiveClaimX2", "sprites/button_green", {380, kButtonHeight + 8},
               {180, -214}, "Claim x3", 40, "sprites/video");
    claimX3->bind(login, "ButtonClaimX2Ads");
    // These fields take the button's object, not the Button component, so the whole button can be
    // switched on or off.
    login->btnActiveClaim = &claim->gameObject();
    login->btnActiveClaimX2 = &claimX3->gameObject();
    Button* close = closeButton(card, cardSize, "CloseLogin");
    close->bind(login, "CloseLogin");
    // Return takes the day's plain reward (the tripled one is a video), then closes.
    ui::keys(root, claim, close);
    // Registered after the claim button, so closing is the second choice for Return and not the
    // first.
    ui::keys(root, close, nullptr);

    root->setActive(false);
    return root;
}

GameObject* buildLogin7DayButton(GameObject* parent, GameObject* popupRoot, glm::vec2 at) {
    GameObject* g = node(parent, "button7Day", {112, 112}, at);
    image(g, "sprites/calendar");
    auto* b = g->addComponent<Button>();
    // The listener can outlive the popup, so it captures a Ref and not the raw pointer.
    engine::Ref<GameObject> target(popupRoot);
    b->addListener([target] { UILogin7Day::ShowPopLogin7D(target.get()); });
    // Sized like the captions of the other top-bar buttons.
    label(g, "Label", "7 Days", {150, 38}, {0, -64}, 28);
    return g;
}

// --- daily missions ------------------------------------------------------------------------------

GameObject* buildDailyMissionPanel(GameObject* canvas) {
    const glm::vec2 cardSize{980, 650};
    GameObject* root = nullptr;
    GameObject* card = popup(canvas, "popDailyMission", cardSize, "Daily Missions", &root);
    // Created before the rows because their targets and rewards are read from its default values.
    auto* dm = root->addComponent<DailyMission>();

    // Fixed wording that repeats the default targets 1, 1, 3 and 5. Changing maxCountAds or
    // maxCountWin does not change these sentences.
    static const char* const kGoals[DailyMission::kMissions] = {"Watch 1 video", "Win 1 level",
                                                                "Win 3 levels", "Win 5 levels"};
    const glm::vec2 rowSize{900, 114};
    for (int i = 0; i < DailyMission::kMissions; ++i) {
        // Rows land at y 150, 24, -102 and -228. At 114 tall they are 12 apart, and the last ends
        // 40 above the card's lower edge.
        const glm::vec2 at{0, 150 - i * 126.0f};
        GameObject* row = node(card, "mission" + std::to_string(i), rowSize, at);
        // The row and its button change sprite when the mission is reached (DailyMission's
        // popSuccess and btnCollect): blue row and grey button until then.
        Image* rowImage = image(row, "sprites/button_blue", glm::vec4(1.0f), true);

        GameObject* icon = node(row, "Icon", {84, 84}, {-392, 0});
        image(icon, i == 0 ? "sprites/video" : "sprites/mission")->raycastTarget = false;
        label(row, "Description", kGoals[i], {330, 50}, {-170, 0}, 32, TextAlign::Left);

        // Written into the label once, here; later updates touch only the counter in front of it.
        const int target = i == 0 ? dm->maxCountAds : dm->maxCountWin[i - 1];
        const std::string countName =
            i == 0 ? "txtCountAds" : "txtCountWin" + std::to_string(i - 1);
        // The right-aligned counter ends at x 45, exactly where the left-aligned target begins, so
        // the two texts read as one, such as 0/3.
        Text* count = label(row, countName, "0", {70, 50}, {10, 0}, 34, TextAlign::Right);
        label(row, "Target", "/" + std::to_string(target), {70, 50}, {80, 0}, 34, TextAlign::Left);

        GameObject* coin = node(row, "Coin", {56, 56}, {150, 0});
        image(coin, "sprites/coin")->raycastTarget = false;
        Text* reward = label(row, "txtReaward" + std::to_string(i), std::to_string(dm->reward[i]),
                             {84, 50}, {222, 0}, 34, TextAlign::Left);
        reward->color = kGold;

        const std::string btnName =
            i == 0 ? "btnCollectAds" : "btnCollectWin" + std::to_string(i - 1);
        Button* collect = button(row, btnName, "sprites/button_grey", {170, kButtonHeight - 4},
                                 {355, 0}, "Collect", 30);
        // Passes the mission number 0 to 3 and not the place in the win lists, since
        // CollectMission expects the former.
        collect->bind(dm, "CollectMission", i);
        // Stays off until SetUpMission finds the mission reached.
        collect->interactable = false;
        // The button helper puts the picture on the same object as the Button; SetUpMission later
        // swaps its sprite.
        Image* collectImage = collect->gameObject().getComponent<Image>();

        dm->mission.emplace_back(row);
        dm->txtReaward.emplace_back(reward);
        // Mission 0 has single fields of its own. The win lists start with mission 1, which gives
        // the index shift of one that SetUpMission uses.
        if (i == 0) {
            dm->txtCountAds = count;
            dm->btnCollectAds = collect;
            dm->imgCollectAds = collectImage;
            dm->popMissAds = rowImage;
        } else {
            dm->txtCountWin.emplace_back(count);
            dm->btnCollectWin.emplace_back(collect);
            dm->imgCollectWin.emplace_back(collectImage);
            dm->popMissWin.emplace_back(rowImage);
        }
    }

    Button* close = closeButton(card, cardSize, "Close");
    close->bind(dm, "Close");
    // DailyMission::Close only reports the badge count, so the popup's animation component needs a
    // binding of its own.
    close->bind(root->getComponent<AnimationPopup>(), "HintAnimated");
    // Return collects the first reached mission, or closes.
    ui::keys(root, dm->btnCollectAds.get(), close);
    // The order of registration is the order of missions, so the lowest reached one comes first.
    for (auto& b : dm->btnCollectWin) ui::keys(root, b.get(), nullptr);
    ui::keys(root, close, nullptr);

    root->setActive(false);
    return root;
}

// --- companion -----------------------------------------------------------------------------------

GameObject* buildCompanion(GameObject* parent, glm::vec2 at, bool gamePlay) {
    GameObject* root = node(parent, "GirlControll", {340, 340}, at);
    auto* girl = root->addComponent<GirlControll>();
    // Has to be set before the component starts, because start reads it to decide whether to show
    // the stored look.
    girl->CheckGirlGamePlay = gamePlay;
    girl->girl_1 = look(root, "girl_1", 0, {320, 320}, {0, 0});
    girl->girl_2 = look(root, "girl_2", 1, {320, 320}, {0, 0});
    girl->girl_3 = look(root, "girl_3", 2, {320, 320}, {0, 0});
    if (gamePlay) {
        // Play scenes show her only when they call SetUpGirlGamePlay.
        girl->girl_1->setActive(false);
    }
    // In the menu the first look stays on until start picks the stored one.
    girl->girl_2->setActive(false);
    girl->girl_3->setActive(false);

    Text* line = bubble(root, "popText", {420, 120}, {250, 190}, 24);
    girl->textGirl.emplace_back(line);
    // Both texts are in textGirl, so SetUpText writes the same line into each. Only this second
    // bubble goes into popText2, the list that HideTextGirl2 switches off.
    Text* echo = bubble(root, "popText2", {380, 100}, {270, 60}, 22);
    girl->textGirl.emplace_back(echo);
    girl->popText2.emplace_back(echo->gameObject().parent());
    echo->gameObject().parent()->setActive(false);
    if (!gamePlay) {
        // The menu view has no situation to speak about, so the greeting takes the place of the
        // line bubble.
        line->gameObject().parent()->setActive(false);
        buildHelloBubble(root, {230, 190});
    }
    return root;
}

GameObject* buildCompanionIdle(GameObject* parent, glm::vec2 at) {
    GameObject* root = node(parent, "GirlControllIdle", {300, 300}, at);
    auto* girl = root->addComponent<GirlControllIdle>();
    // The first look and the bubble are left visible, and the bubble has no words until the scene
    // sets a line.
    girl->girl_1 = look(root, "girl_1", 0, {280, 280}, {0, 0});
    girl->girl_2 = look(root, "girl_2", 1, {280, 280}, {0, 0});
    girl->girl_3 = look(root, "girl_3", 2, {280, 280}, {0, 0});
    girl->girl_2->setActive(false);
    girl->girl_3->setActive(false);
    girl->textGirl.emplace_back(bubble(root, "popText", {400, 116}, {240, 170}, 24));
    return root;
}

GameObject* buildHelloBubble(GameObject* parent, glm::vec2 at) {
    GameObject* g = node(parent, "HintTextHello", {300, 96}, at);
    image(g, "sprites/panel", kBubble, true)->raycastTarget = false;
    Text* t = label(g, "Text", "Hello, boss!", {264, 72}, {0, 3}, 30);
    t->color = kInk;
    t->outline = false;
    // Attached to the panel and not to the text, so the whole bubble disappears when the time is
    // up.
    g->addComponent<HintTextHello>();
    return g;
}

GameObject* buildUpgradeGirlPanel(GameObject* canvas) {
    const glm::vec2 cardSize{1160, 580};
    GameObject* root = nullptr;
    GameObject* card = popup(canvas, "popGirl", cardSize, "Upgrade Your Companion", &root);
    auto* pop = root->addComponent<PopUpgradeGirl>();

    static const char* const kNames[3] = {"Casual", "Racer", "Star"};
    const float lookX[3] = {-400, -100, 200};
    for (int i = 0; i < 3; ++i) {
        // Frames 220 wide at steps of 300 leave gaps of 80, which hold the arrows of 72.
        GameObject* frame = node(card, "look" + std::to_string(i), {220, 220}, {lookX[i], 60});
        image(frame, "sprites/panel", kRow, true)->raycastTarget = false;
        look(frame, "Face", i, {200, 200}, {0, 0});
        label(card, "Name" + std::to_string(i), kNames[i], {220, 44}, {lookX[i], -78}, 32);
    }
    // Arrows between the looks mark the next step; the third points at the final star.
    const float arrowX[3] = {-250, 50, 350};
    // Pointers to the three fields let the loop below fill them by index.
    engine::Ref<engine::Animator>* arrows[3] = {&pop->arrow1, &pop->arrow2, &pop->arrow3};
    for (int i = 0; i < 3; ++i) {
        GameObject* a = node(card, "arrow" + std::to_string(i + 1), {72, 72}, {arrowX[i], 60});
        image(a, "sprites/arrow")->raycastTarget = false;
        auto* anim = a->addComponent<engine::Animator>();
        anim->play(PopUpgradeGirl::kIdleState);
        *arrows[i] = anim;
    }
    GameObject* star = node(card, "Max", {110, 110}, {470, 60});
    image(star, "sprites/star_on")->raycastTarget = false;

    Button* up1 = button(card, "btnUpgrade1", "sprites/button_green", {250, kButtonHeight},
                         {lookX[1], -172}, "Upgrade", 34);
    // The argument is the look under which the button stands: 1 for the second look, 2 for the
    // third. The first look has no button.
    up1->bind(pop, "WatchAdsUpgrade", 1);
    Button* up2 = button(card, "btnUpgrade2", "sprites/button_green", {250, kButtonHeight},
                         {lookX[2], -172}, "Upgrade", 34);
    up2->bind(pop, "WatchAdsUpgrade", 2);
    pop->btnUpgrade1 = up1;
    pop->btnUpgrade2 = up2;

    Button* close = closeButton(card, cardSize, "Close");
    close->bind(pop, "Close");
    // As with the missions popup, the animation component is bound separately from the panel's own
    // Close.
    close->bind(root->getComponent<AnimationPopup>(), "HintAnimated");
    ui::keys(root, close, close);  // both upgrades are videos

    root->setActive(false);
    return root;
}

}  // namespace menu
