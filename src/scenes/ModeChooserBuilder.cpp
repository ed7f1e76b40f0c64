/*
 * Builds the menu's mode chooser, with the locks on its cards and the popup that offers to open
 * them, and the level list of each mode. The two panel builders leave their panels hidden and hand
 * the pieces over by setting fields of MainMenuManager, whose operations the buttons call by name;
 * the lock and trial objects go to ModesLocksHandler as lists indexed by mode. A level list starts
 * with an empty grid: buildLevelList stores a template, and each button made from it derives its
 * name and place from its position among its siblings.
 */
#include "scenes/ModeChooserBuilder.h"

#include <string>

#include "menu/garage/MainMenuManager.h"
#include "menu/levels/LevelButton.h"
#include "menu/levels/ModesLocksHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "scenes/MenuStyle.h"
#include "ui/AnimationPopup.h"
#include "ui/WidgetKit.h"

namespace menu {

using engine::GameObject;
using namespace style;

// --- modes ---------------------------------------------------------------------------------

namespace {

// `op` is both the card's object name and the operation that a press calls on the menu. Cards are
// 330 wide and stand 370 apart, which leaves a gap of 40.
GameObject* modeCard(GameObject* parent, MainMenuManager& menu, const char* op, const char* title,
                     const char* line, glm::vec4 color, float x) {
    engine::Button* b = ui::button(parent, op, "", "sprites/panel", {330, 340}, {x, -55}, &menu);
    b->gameObject().getComponent<engine::Image>()->color = color;
    GameObject* g = &b->gameObject();
    ui::label(g, "Title", title, 52, {300, 70}, {0, 110});
    ui::label(g, "Line", line, 24, {290, 70}, {0, 45});
    ui::button(g, "Go", "GO", "sprites/button_green", {220, 96}, {0, -105});
    // The inner "GO" is only a picture of the action: the whole card is the button.
    g->findChild("Go")->getComponent<engine::Button>()->setEnabled(false);
    return g;
}

// `mode` is the number used for the lock's names and the unlock popup, `trialMode` the one sent to
// ClickPlayTrial. They count the modes differently, so one can't replace the other.
GameObject* modeLock(GameObject* cardObj, MainMenuManager& menu, int mode, int trialMode) {
    const std::string n = std::to_string(mode);
    // The shade leaves the card's title and its line clear, so a locked mode still says which
    // it is and what it is; the lock and the way to open it sit below them, over the GO.
    constexpr float kTitleBand = 160.0f;
    GameObject* lock = ui::frame(cardObj, "modeLock" + n);
    // The frame stretches with the card, so a negative height is taken off the card's: 340 - 160
    // leaves 180. Moving it down by half the band, 80, keeps the bottom edges together, and the
    // shade then spans -170 to 10 around the card's centre, just under the line of text that ends
    // at 10.
    lock->getComponent<engine::RectTransform>()->size({0, -kTitleBand}).at({0, -kTitleBand / 2});
    auto* shade = lock->addComponent<engine::Image>();
    shade->sprite = "sprites/panel";
    shade->sliced = true;
    shade->color = kLockedShade;
    lock->addComponent<engine::Button>()->bind(&menu, "ShowPopUnlockMode", mode);
    ui::icon(lock, "Lock", "sprites/lock", {56, 56}, {0, 60});
    ui::icon(lock, "Video", "sprites/video", {50, 50}, {-80, 8});
    ui::label(lock, "Label", "UNLOCK", 32, {180, 46}, {30, 8});
    engine::Button* trial = ui::button(lock, "btnTrial" + n, "TRY IT", "sprites/button_grey",
                                       {210, 80}, {0, -52}, nullptr);
    trial->bind(&menu, "ClickPlayTrial", trialMode);
    // Hidden at first; buildModeChooser finds it by its name and passes it to ModesLocksHandler.
    trial->gameObject().setActive(false);
    return lock;
}

// Makes one page of the unlock popup. `op` names the unlock button and is also the operation it
// calls, so each page asks for its own mode.
GameObject* unlockPage(GameObject* popupCard, MainMenuManager& menu, const char* name,
                       const char* title, const char* message, const char* op, GameObject* popup) {
    GameObject* page = ui::frame(popupCard, name);
    ui::label(page, "Title", title, 48, {660, 70}, {0, 150})->color = ui::kTitleColor;
    ui::label(page, "Message", message, 30, {640, 90}, {0, 50});
    engine::Button* close =
        ui::button(page, "Close", "LATER", "sprites/button_grey", {240, 96}, {-180, -130});
    // Closes the whole popup and not just this page, which is why the popup is passed in beside
    // its card.
    bindPanel(close, menu, "DeactivatePanel", popup);
    engine::Button* watch =
        ui::button(page, op, "    UNLOCK", "sprites/button_green", {340, 116}, {150, -130}, &menu);
    // The spaces in front of the button's caption make room for this icon.
    ui::icon(&watch->gameObject(), "Video", "sprites/video", {64, 64}, {-115, 4});
    return page;
}

}  // namespace

GameObject* buildModeChooser(GameObject* parent, MainMenuManager& menu, ModesLocksHandler& locks) {
    GameObject* modes = ui::frame(parent, "modeSelection");
    ui::label(modes, "Title", "CHOOSE A MODE", 52, {800, 70}, {0, 175})->color = ui::kTitleColor;
    modeCard(modes, menu, "MoveStuntMode", "STUNTS", "Jumps and loops\non sky-high tracks",
             rgb(230, 120, 30), -370);
    GameObject* derby = modeCard(modes, menu, "MoveDerbyMode", "DERBY",
                                 "Wreck every car\nin the arena", rgb(200, 45, 55), 0);
    GameObject* race = modeCard(modes, menu, "MoveRacingMode", "RACE",
                                "Beat the field\nto the line", rgb(40, 110, 220), 370);
    // The locks count derby as 1 and racing as 2, but the trial argument is the other way round, 2
    // for derby and 1 for racing, which is the order of the tables in buildLevelList.
    GameObject* derbyLock = modeLock(derby, menu, 1, 2);
    GameObject* raceLock = modeLock(race, menu, 2, 1);
    roundButton(modes, "BackSceneMenu", "sprites/back", {-570, -300}, &menu, 96.0f);

    GameObject* pop = withAnimation(ui::popup(parent, "PopUnlockMode", "", {760, 440}));
    GameObject* popCard = ui::contentOf(pop);
    unlockPage(popCard, menu, "PageDerby", "UNLOCK DERBY",
               "Watch one video to open\nthe derby for good", "WatchAdsUnlockDerbyMode", pop);
    // Both pages fill the same card, so the second one starts hidden and the derby page is the one
    // showing at first.
    unlockPage(popCard, menu, "PageRace", "UNLOCK RACING",
               "Watch one video to open racing\n(and the derby with it)",
               "WatchAdsUnlockRacingMode", pop)
        ->setActive(false);

    // Indexed by the lock's mode number. Stunts, at 0, has no lock and no trial button, so code
    // that walks these lists must expect a null there. The trial names are the ones modeLock
    // composes from the same number.
    locks.modeLocks = {nullptr, derbyLock, raceLock};
    locks.btnTrial = {nullptr, derbyLock->findChild("btnTrial1"), raceLock->findChild("btnTrial2")};
    menu.modeSelection = modes;
    menu.PopUnlockMode = pop;
    modes->setActive(false);
    return modes;
}

// --- level lists ---------------------------------------------------------------------------

namespace {

// Stunt mode leaves the switch and takes the last return, which also gives any value outside the
// enum a usable result. buttonSprite works the same way.
const char* listPrefix(ModeLevel mode) {
    switch (mode) {
        case ModeLevel::RaceMode:
            return "RaceLevel";
        case ModeLevel::DerbyMode:
            return "DerbyLevel";
        case ModeLevel::StuntMode:
            break;
    }
    return "StuntLevel";
}

const char* buttonSprite(ModeLevel mode) {
    switch (mode) {
        case ModeLevel::RaceMode:
            return "sprites/button_blue";
        case ModeLevel::DerbyMode:
            return "sprites/button_red";
        case ModeLevel::StuntMode:
            break;
    }
    return "sprites/button_yellow";
}

// 24 levels fill 4 rows of 6, and 25 to 32 still need just 4 rows of 8. Eight columns are the most
// that fit the grid's width of 1000: 7 * 126 + 110 = 992.
int gridColumns(int count) {
    return count <= 24 ? 6 : 8;
}

}  // namespace

engine::Template levelButtonTemplate(ModeLevel mode, int count) {
    const std::string prefix = listPrefix(mode);
    // The values are captured by copy because the template is stored in the menu and runs long
    // after this function has returned.
    return engine::Template(prefix, [mode, count, prefix](GameObject& root) {
        // The level number comes from the place among the siblings, so the button must already be
        // in the grid, and the grid may hold nothing but level buttons, or the numbers shift.
        const int index = root.siblingIndex();
        root.setName(prefix + std::to_string(index + 1));
        const int columns = gridColumns(count);
        // Rounds up: 10 levels in 6 columns give (10 + 5) / 6 = 2 rows. A count of 0 would give no
        // rows and is raised to 1.
        const int rows = std::max(1, (count + columns - 1) / columns);
        const int col = index % columns, row = index / columns;
        constexpr float kCellX = 126.0f, kCellY = 112.0f;
        auto* rt = root.addComponent<engine::RectTransform>();
        rt->size({110, 100});
        // Centres the block on the grid, with y growing upwards. For 10 levels, index 7 is column
        // 1 of row 1: x = (1 - 2.5) * 126 = -189 and y = (0.5 - 1) * 112 = -56.
        rt->at({(col - (columns - 1) * 0.5f) * kCellX, ((rows - 1) * 0.5f - row) * kCellY});
        auto* img = root.addComponent<engine::Image>();
        img->sprite = buttonSprite(mode);
        img->sliced = true;
        auto* button = root.addComponent<LevelButton>();
        button->modeLevel = mode;
        root.addComponent<engine::Button>()->bind(button, "ClickLevel");
        button->txtLevel = ui::label(&root, "txtLevel", "", 40, {100, 60}, {-4, 2});
        engine::Image* lock = ui::icon(&root, "imgLock", "sprites/lock", {36, 36}, {38, 30});
        engine::Image* video = ui::icon(&root, "imgWatchAds", "sprites/video", {70, 70}, {0, 4});
        button->imgLock = &lock->gameObject();
        button->imgWatchAds = &video->gameObject();
    });
}

GameObject* buildLevelList(GameObject* parent, MainMenuManager& menu, ModeLevel mode, int count) {
    // These three tables are read with the numeric value of ModeLevel, in the order stunts, race,
    // derby. A change to the enum's order has to be repeated in all of them.
    const char* names[3] = {"LevelSelectionPanel", "RaceLevelSelectionPanel",
                            "DerbyLevelSelectionPanel"};
    const char* titles[3] = {"STUNT LEVELS", "RACE LEVELS", "DERBY LEVELS"};
    const char* parents[3] = {"levelStuntsParent", "levelRaceParent", "levelDerbyParent"};
    const int m = static_cast<int>(mode);
    GameObject* panel = ui::frame(parent, names[m]);
    engine::Image* bg = card(panel, "Card", {1080, 490}, {0, -60});
    GameObject* c = &bg->gameObject();
    ui::label(c, "Title", titles[m], 50, {700, 70}, {0, 195})->color = ui::kTitleColor;
    engine::Button* back = roundButton(c, "Back", "sprites/back", {-470, 188}, nullptr, 92.0f);
    bindPanel(back, menu, "DeactivatePanel", panel);
    // A second action on the same button, beside the closing of the panel bound above.
    back->bind(&menu, "playButtonBackSound");
    GameObject* grid = ui::element(c, parents[m], {1000, 360}, {0, -35});

    // The count goes into the template as well as the menu because the rows are centred for
    // exactly that many buttons; making more would run them past the lower edge.
    switch (mode) {
        case ModeLevel::StuntMode:
            menu.LevelSelectionPanel = panel;
            menu.levelStuntsParent = grid;
            menu.levelStuntsTemplate = levelButtonTemplate(mode, count);
            menu.countLevelStunts = count;
            break;
        case ModeLevel::RaceMode:
            menu.RaceLevelSelectionPanel = panel;
            menu.levelRaceParent = grid;
            menu.levelRaceTemplate = levelButtonTemplate(mode, count);
            menu.countLevelRace = count;
            break;
        case ModeLevel::DerbyMode:
            menu.DerbyLevelSelectionPanel = panel;
            menu.levelDerbyParent = grid;
            menu.levelDerbyTemplate = levelButtonTemplate(mode, count);
            menu.countLevelDerby = count;
            break;
    }
    panel->setActive(false);
    return panel;
}

}  // namespace menu
