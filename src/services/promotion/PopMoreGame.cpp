/*
 * Draws up to two different games from the shared list on start and hands their icons and
 * addresses to two groups of buttons. The page methods then only switch panels on and off and
 * leave the picks alone. Taps go through two stored links, which are set even when there is no
 * list.
 */
#include "services/promotion/PopMoreGame.h"

#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/ui/Widgets.h"
#include "services/ServiceRandom.h"
#include "services/promotion/MoreGameIcon.h"
#include "services/sdk/BuildSettings.h"
#include "services/sdk/ConstantSdk.h"

PopMoreGame* PopMoreGame::instance() {
    return engine::Instance<PopMoreGame>::get();
}

PopMoreGame::PopMoreGame() {
    operation("NextSceneMainMenu", [this] { NextSceneMainMenu(); });
    operation("NextSceneStart", [this] { NextSceneStart(); });
    operation("NextSceneSelectMode", [this] { NextSceneSelectMode(); });
    operation("OnClickMoregame", [this](const std::string& url) { OnClickMoregame(url); });
    operation("OpenLink1", [this] { OpenLink1(); });
    operation("OpenLink2", [this] { OpenLink2(); });
    field("ran", &ran);
    field("num", &num);
    field("link1", &link1_);
    field("link2", &link2_);
}

std::string PopMoreGame::FallbackLink1() {
    return "market://details?id=" + BuildSettings::get().fallbackPackageIds[1];
}
std::string PopMoreGame::FallbackLink2() {
    return "market://details?id=" + BuildSettings::get().fallbackPackageIds[2];
}

void PopMoreGame::awake() {
    // Done in awake() so that instance() can already find the component before start() has made
    // the picks.
    engine::Instance<PopMoreGame>::offer(this);
}

void PopMoreGame::start() {
    ran = -1;
    // The two "no pick" values differ, so ran and num are unequal even when nothing was drawn; the
    // code below tests only for 0 or more.
    num = -2;
    const auto& list = ConstantSdk::listMoreApp;
    const int count = list ? static_cast<int>(list->size()) : 0;
    if (count >= 1) ran = ServiceRandom::range(0, count);
    // The loop draws again until the second index differs from the first. With three games and ran
    // = 1 it ends on 0 or 2. With a single game it could never end, hence the condition: then ran
    // is 0, num stays -2 and link2 gets its fallback.
    if (count >= 2) {
        do {
            num = ServiceRandom::range(0, count);
        } while (num == ran);
    }
    if (ran >= 0) {
        DisplayMoregame((*list)[ran].icon, btn_mg1.get());
        link1_ = (*list)[ran].url;
    } else {
        link1_ = FallbackLink1();
    }
    if (num >= 0) {
        for (engine::GameObject* b : {btn_mg2.get(), btn_mg3.get(), btn_mg4.get()})
            DisplayMoregame((*list)[num].icon, b);
        link2_ = (*list)[num].url;
    } else {
        link2_ = FallbackLink2();
    }
    // Comes last and sets the panels whatever was shown before, so a page chosen before start() is
    // replaced by the start page.
    NextSceneStart();
}

// One call sets all four panels, so nothing from the previous page is left on. A panel that was
// not assigned is skipped.
void PopMoreGame::show(bool p1, bool p2, bool p3, bool p4) {
    if (moreGame1) moreGame1->setActive(p1);
    if (moreGame2) moreGame2->setActive(p2);
    if (moreGame3) moreGame3->setActive(p3);
    if (moreGame4) moreGame4->setActive(p4);
}

void PopMoreGame::NextSceneMainMenu() {
    show(false, false, false, true);
}
void PopMoreGame::NextSceneStart() {
    show(true, false, true, false);
}
void PopMoreGame::NextSceneSelectMode() {
    show(true, true, false, false);
}

void PopMoreGame::DisplayMoregame(const std::string& url, engine::GameObject* img) {
    if (img) MoreGameIcon::Display(url, img->getComponent<engine::Image>());
}

void PopMoreGame::OpenLink1() {
    OnClickMoregame(link1_);
}
void PopMoreGame::OpenLink2() {
    OnClickMoregame(link2_);
}

void PopMoreGame::OnClickMoregame(const std::string& url) {
    engine::Device::current().openUrl(url);
}
