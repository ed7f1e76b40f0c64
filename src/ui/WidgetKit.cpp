/*
 * Builds the menu's widgets as trees of game objects, from plain rectangles up to the complete
 * rating popup. element() and frame() make the bare objects, one with a fixed size and one
 * stretched over its parent; the other builders add text, images and buttons to them. Objects are
 * tied together by name: a button's name is also the operation it calls, and contentOf() finds a
 * popup's card by the name popup() gave it.
 */
#include "ui/WidgetKit.h"

#include "platform/ui/RectTransform.h"
#include "ui/AnimationPopup.h"

namespace menu {

using engine::GameObject;

namespace ui {

GameObject* element(GameObject* parent, std::string name, glm::vec2 size, glm::vec2 at) {
    GameObject* g = GameObject::create(std::move(name), parent);
    g->addComponent<engine::RectTransform>()->size(size).at(at);
    return g;
}

GameObject* frame(GameObject* parent, std::string name) {
    GameObject* g = GameObject::create(std::move(name), parent);
    g->addComponent<engine::RectTransform>()->stretch();
    return g;
}

engine::Text* label(GameObject* parent, std::string name, std::string text, int fontSize,
                    glm::vec2 size, glm::vec2 at, engine::TextAlign align) {
    GameObject* g = element(parent, std::move(name), size, at);
    auto* t = g->addComponent<engine::Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->alignment = align;
    return t;
}

engine::Image* icon(GameObject* parent, std::string name, std::string sprite, glm::vec2 size,
                    glm::vec2 at) {
    GameObject* g = element(parent, std::move(name), size, at);
    auto* img = g->addComponent<engine::Image>();
    img->sprite = std::move(sprite);
    img->preserveAspect = true;
    // An icon is decoration: it takes no presses, so one laid over a button does not block it.
    img->raycastTarget = false;
    return img;
}

engine::Button* button(GameObject* parent, std::string name, std::string caption,
                       std::string sprite, glm::vec2 size, glm::vec2 at, engine::Component* target,
                       engine::Value argument) {
    // Copied before name is moved into the new object, because the same text is needed below as
    // the operation to bind.
    std::string op = name;
    // Green is the go-ahead of a panel: the button Return presses.
    const bool primary = sprite == "sprites/button_green";
    GameObject* g = element(parent, std::move(name), size, at);
    auto* img = g->addComponent<engine::Image>();
    img->sprite = std::move(sprite);
    img->sliced = true;
    if (!caption.empty()) {
        GameObject* c = frame(g, "Label");
        auto* t = c->addComponent<engine::Text>();
        t->text = std::move(caption);
        // Caption size follows the button's height: 110 or more gives 40, anything lower gives 34.
        t->fontSize = size.y >= 110 ? 40 : 34;
        t->bold = true;
    }
    auto* b = g->addComponent<engine::Button>();
    b->primary = primary;
    // Without a target the button is left unbound, and the caller can bind it under another
    // operation name, as ratePopup() does for its stars.
    if (target) b->bind(target, op, std::move(argument));
    return b;
}

GameObject* popup(GameObject* parent, std::string name, std::string title, glm::vec2 cardSize) {
    GameObject* p = frame(parent, std::move(name));
    p->setActive(false);  // built hidden, so components wake when the popup is first shown
    auto* dim = p->addComponent<engine::Image>();
    dim->color = kBackdropColor;        // swallows presses meant for the game behind
    p->addComponent<engine::UiCard>();  // and keeps the keys on the card
    GameObject* card = element(p, "Content", cardSize);
    auto* img = card->addComponent<engine::Image>();
    img->sprite = "sprites/panel";
    img->sliced = true;
    img->color = kCardColor;
    if (!title.empty()) {
        // The title is 60 narrower than the card and centred 55 below its top edge: a 760 by 460
        // card gives a width of 700 at y 175.
        engine::Text* t = label(card, "Title", std::move(title), 48, {cardSize.x - 60, 70},
                                {0, cardSize.y / 2 - 55});
        t->color = kTitleColor;
    }
    return p;
}

GameObject* contentOf(GameObject* popup) {
    return popup ? popup->findChild("Content") : nullptr;
}

// Adds to the card's key lists and replaces nothing, so repeated calls on one object collect
// several buttons. An existing UiCard is reused, such as the one popup() adds; either button may
// be null and is then skipped.
engine::UiCard* keys(GameObject* card, engine::Button* main, engine::Button* back) {
    if (!card) return nullptr;
    auto* c = card->getComponent<engine::UiCard>();
    if (!c) c = card->addComponent<engine::UiCard>();
    if (main) c->mainButtons.emplace_back(main);
    if (back) c->backButtons.emplace_back(back);
    return c;
}

engine::UiCard* screenKeys(GameObject* screen, engine::Button* main, engine::Button* back) {
    engine::UiCard* c = keys(screen, main, back);
    // A screen's keys must not shut out the rest the way a popup's card does, so modal is switched
    // off.
    if (c) c->modal = false;
    return c;
}

engine::Button* buttonAt(GameObject* root, const std::string& path) {
    GameObject* g = root ? root->findChild(path) : nullptr;
    return g ? g->getComponent<engine::Button>() : nullptr;
}

RatePopup ratePopup(GameObject* parent, engine::Component* owner) {
    RatePopup out;
    GameObject* p = popup(parent, "popRate", "", {760, 460});
    auto* anim = p->addComponent<AnimationPopup>();
    GameObject* card = contentOf(p);
    anim->content = card;
    anim->timeHint = 0.25f;

    GameObject* rate = frame(card, "Rate");
    // The two headings, textRate and textEpRate, occupy the same place and both are left active
    // here; they are returned in RatePopup so the caller can choose which one to show.
    GameObject* textRate = frame(rate, "textRate");
    label(textRate, "Title", "ENJOYING THE GAME?", 46, {700, 70}, {0, 170})->color = kTitleColor;
    label(textRate, "Message", "Tap the stars to rate us", 32, {700, 50}, {0, 105});
    GameObject* textEpRate = frame(rate, "textEpRate");
    label(textEpRate, "Title", "RATE US TO GO ON!", 46, {700, 70}, {0, 170})->color = kTitleColor;
    label(textEpRate, "Message", "Five stars help us make more levels", 32, {700, 50}, {0, 105});
    for (int i = 1; i <= 5; ++i) {
        // Stars are centred on the third: i from 1 to 5 gives x of -248, -124, 0, 124 and 248,
        // which leaves a gap of 12 between pictures 112 wide.
        engine::Button* star = button(rate, "Rate_Star" + std::to_string(i), "", "sprites/star_off",
                                      {112, 112}, {static_cast<float>((i - 3) * 124), 0}, nullptr);
        // All five stars call the same operation on owner and differ only in the argument, 1 to 5.
        star->bind(owner, "Rate_Star", i);
        auto* img = star->gameObject().getComponent<engine::Image>();
        // Undoes the slicing button() sets for its stretchable backgrounds; a star is a whole
        // picture that must keep its shape.
        img->sliced = false;
        img->preserveAspect = true;
        out.stars.push_back(img);
    }
    engine::Button* later = button(rate, "HintPopRate", "LATER", "sprites/button_grey",
                                   {240, kButtonHeight}, {0, -160}, owner);

    GameObject* thanks = frame(card, "Rate_success");
    thanks->setActive(false);
    label(thanks, "Title", "THANK YOU!", 52, {700, 70}, {0, 120})->color = kTitleColor;
    label(thanks, "Message", "Your rating means a lot to us", 32, {700, 50}, {0, 40});
    engine::Button* ok =
        button(thanks, "HintPopRate", "OK", "sprites/button_green", {280, 110}, {0, -140}, owner);
    // Rating is the player's own choice: the keys take the way out, on either page.
    keys(p, ok, ok);
    // Both calls reach the same UiCard, so its lists hold ok first and later second. Each button
    // serves as main and as back, so neither key can press a star.
    keys(p, later, later);

    out.popup = p;
    out.rate = rate;
    out.success = thanks;
    out.textRate = textRate;
    out.textEpRate = textEpRate;
    return out;
}

}  // namespace ui

}  // namespace menu
