#include <SDL_scancode.h>

#include <algorithm>

#include "UiFixture.h"
#include "platform/input/DrivingControls.h"
#include "platform/input/Input.h"
#include "platform/ui/KeyboardNavigation.h"

using namespace engine;

namespace {

class NavigationTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Input::reset();
    }
    // A button at a centre, counting its presses.
    GameObject* button(GameObject* parent, const char* name, glm::vec2 centre,
                       bool primary = false) {
        GameObject* g = box(parent, name, centre, {160, 80});
        auto* b = g->addComponent<Button>();
        b->primary = primary;
        b->addListener([this, name] { pressed.push_back(name); });
        return g;
    }
    static std::string focusName(KeyboardNavigation* nav) {
        return nav->focused() ? nav->focused()->gameObject().name() : "";
    }
    std::vector<std::string> pressed;
};

// A grid of three:  A   B
//                   C
TEST_F(NavigationTest, ArrowsMoveToTheNearestButtonThatWayAndReturnPressesIt) {
    auto* c = canvas();
    button(c, "A", {300, 500});
    button(c, "B", {700, 520}, true);
    button(c, "C", {320, 200});
    auto* nav = GameObject::create("Nav")->addComponent<KeyboardNavigation>();
    EngineLoop::frame(0.02);
    nav->move({0, -1});  // the first press lands on the main button
    EXPECT_EQ(focusName(nav), "B");
    EXPECT_TRUE(SceneManager::findPath("B/FocusRing")->activeInHierarchy());
    struct Step {
        glm::ivec2 dir;
        const char* to;
    } steps[] = {{{-1, 0}, "A"}, {{0, -1}, "C"}, {{0, -1}, "C"}, {{1, 0}, "B"}, {{0, 1}, "B"}};
    for (const Step& s : steps) {
        nav->move(s.dir);
        EXPECT_EQ(focusName(nav), s.to) << s.dir.x << "," << s.dir.y;
    }
    EXPECT_TRUE(nav->confirm());
    EXPECT_EQ(pressed, std::vector<std::string>{"B"});
    // The keys do the same in a frame.
    Input::beginFrame();
    Input::setKey(SDL_SCANCODE_LEFT, true);
    EngineLoop::frame(0.02);
    EXPECT_EQ(focusName(nav), "A");
    Input::beginFrame();
    Input::setKey(SDL_SCANCODE_RETURN, true);
    EngineLoop::frame(0.02);
    EXPECT_EQ(pressed, (std::vector<std::string>{"B", "A"}));
}

// A panel's backdrop keeps the focus on the panel; Return with no focus presses its main button,
// and the focus leaves a button that went away.
// A button about that way goes before a nearer one far off it: Right from the derby card's lock
// reaches the race card's lock beside it, not the banner a little right and well below.
TEST_F(NavigationTest, ArrowsPreferAButtonAboutThatWayToANearerOneFarOffIt) {
    auto* c = canvas();
    button(c, "DerbyLock", {300, 400}, true);
    button(c, "RaceLock", {670, 400});
    button(c, "Banner", {340, 255});
    auto* nav = GameObject::create("Nav")->addComponent<KeyboardNavigation>();
    EngineLoop::frame(0.02);
    nav->move({1, 0});
    ASSERT_EQ(focusName(nav), "DerbyLock");
    nav->move({1, 0});
    EXPECT_EQ(focusName(nav), "RaceLock");
    nav->move({-1, 0});
    EXPECT_EQ(focusName(nav), "DerbyLock");
    // The banner is still reached the way it lies, and the way back leads home.
    nav->move({0, -1});
    EXPECT_EQ(focusName(nav), "Banner");
    nav->move({0, 1});
    EXPECT_EQ(focusName(nav), "DerbyLock");
}

TEST_F(NavigationTest, ThePanelOnTopHoldsTheFocusAndReturnPressesItsMainButton) {
    auto* c = canvas();
    button(c, "Behind", {300, 360});
    auto* panel = box(c, "Panel", {640, 360}, {1280, 720});
    button(panel, "Cancel", {300, 300});
    button(panel, "Ok", {900, 300}, true);
    GameObject* greyed = button(panel, "Greyed", {600, 100});
    greyed->getComponent<Button>()->interactable = false;
    auto* nav = GameObject::create("Nav")->addComponent<KeyboardNavigation>();
    EngineLoop::frame(0.02);
    std::vector<std::string> reach;
    for (auto& t : KeyboardNavigation::reachable()) reach.push_back(t.button->gameObject().name());
    EXPECT_EQ(reach, (std::vector<std::string>{"Cancel", "Ok"}));
    EXPECT_TRUE(nav->confirm());
    EXPECT_EQ(pressed, std::vector<std::string>{"Ok"});
    nav->move({-1, 0});
    nav->move({-1, 0});
    EXPECT_EQ(focusName(nav), "Cancel");
    panel->setActive(false);
    EngineLoop::frame(0.02);
    EXPECT_EQ(nav->focused(), nullptr);
    EXPECT_FALSE(nav->confirm());  // nothing main on screen
    nav->move({0, 1});
    EXPECT_EQ(focusName(nav), "Behind");
}

// While on-screen driving controls are up, the arrows drive and the focus keeps away.
TEST_F(NavigationTest, DrivingControlsTakeTheArrowsAway) {
    auto* c = canvas();
    button(c, "Pause", {1200, 660}, true);
    auto* nav = GameObject::create("Nav")->addComponent<KeyboardNavigation>();
    DrivingControls* dc = buildDrivingControls(c);
    EngineLoop::frame(0.02);
    Input::beginFrame();
    Input::setKey(SDL_SCANCODE_UP, true);
    Input::setKey(SDL_SCANCODE_RETURN, true);
    EngineLoop::frame(0.02);
    EXPECT_EQ(nav->focused(), nullptr);
    EXPECT_TRUE(pressed.empty());
    dc->gameObject().setActive(false);
    Input::reset();
    Input::beginFrame();
    Input::setKey(SDL_SCANCODE_UP, true);
    EngineLoop::frame(0.02);
    EXPECT_EQ(focusName(nav), "Pause");
}

}  // namespace

namespace {

// A card with no backdrop: only the card's own buttons block presses, so without the card's
// word the buttons beside it would be in reach.
class CardTest : public NavigationTest {
  protected:
    GameObject* cardFrame(GameObject* parent, const char* name, glm::vec2 centre, glm::vec2 size) {
        auto* g = GameObject::create(name, parent);
        g->addComponent<RectTransform>()->anchor({0, 0}, {0, 0}).size(size).at(centre);
        return g;
    }
    static Button* buttonOf(GameObject* g) { return g->getComponent<Button>(); }
};

TEST_F(CardTest, AModalCardKeepsTheFocusAndReturnPressesOnlyItsNamedMainButton) {
    auto* c = canvas();
    button(c, "Banner", {640, 650}, true);  // a green button of the screen behind, above the card
    GameObject* frame = cardFrame(c, "Card", {640, 300}, {700, 300});
    button(frame, "Later", {200, 150});
    button(frame, "Video", {500, 150}, true);  // green, but a video: never Return's default
    auto* card = frame->addComponent<UiCard>();
    card->mainButtons.emplace_back(buttonOf(frame->findChild("Later")));
    card->backButtons.emplace_back(buttonOf(frame->findChild("Later")));
    auto* nav = GameObject::create("Nav")->addComponent<KeyboardNavigation>();
    EngineLoop::frame(0.02);

    std::vector<std::string> reach;
    for (auto& t : KeyboardNavigation::reachable()) reach.push_back(t.button->gameObject().name());
    EXPECT_EQ(reach, (std::vector<std::string>{"Later", "Video"}));
    nav->move({0, 1});  // the first press lands on the named main button, not the green one
    EXPECT_EQ(focusName(nav), "Later");
    for (glm::ivec2 d : {glm::ivec2{0, 1}, glm::ivec2{0, 1}, glm::ivec2{-1, 0}}) nav->move(d);
    EXPECT_EQ(focusName(nav), "Later");
    nav->move({1, 0});
    nav->move({0, 1});
    EXPECT_EQ(focusName(nav), "Video");

    // Nothing focused: the named main button; while it cannot be pressed, nothing at all.
    nav->setEnabled(false);
    auto* nav2 = GameObject::create("Nav2")->addComponent<KeyboardNavigation>();
    EXPECT_TRUE(nav2->confirm());
    EXPECT_EQ(pressed, std::vector<std::string>{"Later"});
    frame->findChild("Later")->setActive(false);
    EngineLoop::frame(0.02);
    EXPECT_FALSE(nav2->confirm());
    EXPECT_FALSE(UiCard::pressBack());
    EXPECT_EQ(pressed, std::vector<std::string>{"Later"});

    // The card gone, the screen's own green button is the default again.
    frame->setActive(false);
    EngineLoop::frame(0.02);
    EXPECT_EQ(UiCard::top(), nullptr);
    EXPECT_TRUE(nav2->confirm());
    EXPECT_EQ(pressed, (std::vector<std::string>{"Later", "Banner"}));
}

// The Back key presses the top-most card's first back button that can be pressed now; a screen
// card (not modal) lets the focus reach a bar beside it, a modal card over it does not.
TEST_F(CardTest, BackPressesTheTopCardsFirstPressableBackButton) {
    auto* c = canvas();
    GameObject* screenFrame = cardFrame(c, "Screen", {640, 300}, {1280, 560});
    button(screenFrame, "ScreenBack", {100, 100});
    button(c, "Bar", {640, 680});
    auto* screen = screenFrame->addComponent<UiCard>();
    screen->modal = false;
    screen->backButtons.emplace_back(buttonOf(screenFrame->findChild("ScreenBack")));
    auto* nav = GameObject::create("Nav")->addComponent<KeyboardNavigation>();
    EngineLoop::frame(0.02);
    EXPECT_EQ(UiCard::top(), screen);
    EXPECT_EQ(UiCard::topModal(), nullptr);
    EXPECT_EQ(KeyboardNavigation::reachable().size(), 2u);

    GameObject* popFrame = cardFrame(c, "Pop", {640, 300}, {600, 300});
    button(popFrame, "Collect", {640, 300});
    button(popFrame, "Menu", {900, 300});
    auto* pop = popFrame->addComponent<UiCard>();
    pop->backButtons.emplace_back(buttonOf(popFrame->findChild("Collect")));
    pop->backButtons.emplace_back(buttonOf(popFrame->findChild("Menu")));
    popFrame->findChild("Collect")->setActive(false);  // a countdown still hides it
    EngineLoop::frame(0.02);
    EXPECT_EQ(UiCard::top(), pop);
    EXPECT_EQ(KeyboardNavigation::reachable().size(), 1u);
    EXPECT_TRUE(UiCard::pressBack());
    popFrame->findChild("Collect")->setActive(true);
    EngineLoop::frame(0.02);
    EXPECT_TRUE(UiCard::pressBack());
    popFrame->setActive(false);
    EngineLoop::frame(0.02);
    EXPECT_TRUE(UiCard::pressBack());
    EXPECT_EQ(pressed, (std::vector<std::string>{"Menu", "Collect", "ScreenBack"}));
    (void)nav;
}

// A screen drawn after a modal card (built later under the same canvas) does not take the keys
// from it: the card's back button answers, and Return presses the card's main button.
TEST_F(CardTest, AModalCardAnswersBeforeAScreenDrawnOverIt) {
    auto* c = canvas();
    GameObject* popFrame = cardFrame(c, "Privacy", {640, 360}, {600, 300});
    button(popFrame, "No", {500, 300});
    button(popFrame, "Accept", {800, 300});
    auto* pop = popFrame->addComponent<UiCard>();
    pop->mainButtons.emplace_back(buttonOf(popFrame->findChild("Accept")));
    pop->backButtons.emplace_back(buttonOf(popFrame->findChild("No")));
    GameObject* screenFrame = cardFrame(c, "Home", {640, 100}, {1280, 200});
    button(screenFrame, "Play", {1100, 100}, true);
    auto* screen = screenFrame->addComponent<UiCard>();
    screen->modal = false;
    screen->mainButtons.emplace_back(buttonOf(screenFrame->findChild("Play")));
    auto* nav = GameObject::create("Nav")->addComponent<KeyboardNavigation>();
    EngineLoop::frame(0.02);
    EXPECT_EQ(UiCard::top(), screen);
    EXPECT_EQ(UiCard::current(), pop);
    EXPECT_TRUE(nav->confirm());
    EXPECT_TRUE(UiCard::pressBack());
    EXPECT_EQ(pressed, (std::vector<std::string>{"Accept", "No"}));
}

// A modal card open over the driving controls (a tutorial step, a starting card) takes the
// arrows and Return back; switched off, it gives them back to the car.
TEST_F(CardTest, AModalCardOverTheDrivingControlsTakesTheKeys) {
    auto* c = canvas();
    DrivingControls* dc = buildDrivingControls(c);
    GameObject* frame = cardFrame(c, "Tutorial", {640, 200}, {800, 150});
    button(frame, "Next", {900, 200});
    auto* card = frame->addComponent<UiCard>();
    card->mainButtons.emplace_back(buttonOf(frame->findChild("Next")));
    card->setEnabled(false);
    auto* nav = GameObject::create("Nav")->addComponent<KeyboardNavigation>();
    EngineLoop::frame(0.02);
    Input::beginFrame();
    Input::setKey(SDL_SCANCODE_RETURN, true);
    EngineLoop::frame(0.02);
    EXPECT_TRUE(pressed.empty());
    card->setEnabled(true);
    Input::reset();
    Input::beginFrame();
    Input::setKey(SDL_SCANCODE_RETURN, true);
    EngineLoop::frame(0.02);
    EXPECT_EQ(pressed, std::vector<std::string>{"Next"});
    Input::beginFrame();
    Input::setKey(SDL_SCANCODE_DOWN, true);
    EngineLoop::frame(0.02);
    EXPECT_EQ(focusName(nav), "Next");
    (void)dc;
}

class ShortcutTest : public NavigationTest {
  protected:
    GameObject* shortcut(GameObject* parent, const char* name, glm::vec2 centre, Input::Action a) {
        GameObject* g = button(parent, name, centre);
        g->getComponent<Button>()->shortcut = a;
        return g;
    }
    static void pressKey(int sc) {
        Input::beginFrame();
        Input::setKey(sc, true);
        EngineLoop::frame(0.02);
        Input::beginFrame();
        Input::setKey(sc, false);
        EngineLoop::frame(0.02);
    }
};

// A shortcut presses its button where a tap would reach it: the Fire key and the controller's X
// press the rocket button, Left and Right press a screen's arrows without moving the focus, and
// a card over them takes the keys as it takes a finger (the arrows then walk the card).
TEST_F(ShortcutTest, AShortcutPressesItsButtonWhereATapWouldReachIt) {
    auto* c = canvas();
    shortcut(c, "Rocket", {1100, 300}, Input::Action::Fire);
    shortcut(c, "Previous", {300, 360}, Input::Action::Left);
    shortcut(c, "Next", {980, 360}, Input::Action::Right);
    button(c, "Play", {1100, 100}, true);
    auto* nav = GameObject::create("Nav")->addComponent<KeyboardNavigation>();
    EngineLoop::frame(0.02);
    pressKey(SDL_SCANCODE_F);
    pressKey(SDL_SCANCODE_RIGHT);
    pressKey(SDL_SCANCODE_RIGHT);
    pressKey(SDL_SCANCODE_LEFT);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Rocket", "Next", "Next", "Previous"}));
    EXPECT_EQ(nav->focused(), nullptr);
    Input::beginFrame();
    Input::setControllerActions(true, false, false);
    EngineLoop::frame(0.02);
    Input::beginFrame();
    Input::setControllerActions(true, false, false);  // held: no second rocket
    EngineLoop::frame(0.02);
    Input::setControllerActions(false, false, false);
    EXPECT_EQ(pressed.back(), "Rocket");
    EXPECT_EQ(std::count(pressed.begin(), pressed.end(), "Rocket"), 2);
    // A card over the screen: the keys reach nothing under it, and the arrows move its focus.
    pressed.clear();
    auto* card = box(c, "Card", {640, 360}, {1280, 720});
    button(card, "Later", {400, 200});
    button(card, "Ok", {880, 200}, true);
    EngineLoop::frame(0.02);
    pressKey(SDL_SCANCODE_F);
    pressKey(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(focusName(nav), "Ok");
    pressKey(SDL_SCANCODE_LEFT);
    EXPECT_EQ(focusName(nav), "Later");
    EXPECT_TRUE(pressed.empty());
    card->setActive(false);
    EngineLoop::frame(0.02);
    pressKey(SDL_SCANCODE_LEFT);
    EXPECT_EQ(pressed, std::vector<std::string>{"Previous"});
}

// While the arrows drive, Left and Right steer and press nothing; Fire still fires.
TEST_F(ShortcutTest, WhileTheArrowsDriveOnlyThePlayActionsPress) {
    auto* c = canvas();
    shortcut(c, "Rocket", {1100, 400}, Input::Action::Fire);
    shortcut(c, "Next", {980, 600}, Input::Action::Right);
    GameObject::create("Nav")->addComponent<KeyboardNavigation>();
    buildDrivingControls(c);
    EngineLoop::frame(0.02);
    pressKey(SDL_SCANCODE_RIGHT);
    pressKey(SDL_SCANCODE_F);
    EXPECT_EQ(pressed, std::vector<std::string>{"Rocket"});
}

}  // namespace
