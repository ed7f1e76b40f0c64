/*
 * Splits star taps at index 3: higher ratings destroy the popup's root and go on to the service
 * facade, lower ones swap the frame for the feedback panel and leave the root in place until
 * ClosePopUp.
 */
#include "services/promotion/starControl.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "services/sdk/ConstantSdk.h"

starControl::starControl() {
    operation("clickStar", [this](int n) { clickStar(n); });
    operation("ClosePopUp", [this] { ClosePopUp(); });
}

void starControl::start() {
    for (auto& s : starObj)
        if (s) s->setActive(false);
}

void starControl::light(int n) {
    // The bound is inclusive because n counts from 0: n = 2 lights objects 0, 1 and 2 and puts out
    // the rest.
    for (int i = 0; i < static_cast<int>(starObj.size()); ++i)
        if (starObj[i]) starObj[i]->setActive(i <= n);
}

void starControl::clickStar(int n) {
    if (n >= 3) {
        light(n);
        ClosePopUp();
        if (ConstantSdk::sdkControl)
            ConstantSdk::sdkControl->RateGame();
        else
            engine::logWarn("promo", "no service facade: the store page cannot be opened");
        return;
    }
    if (FeedBack) FeedBack->setActive(true);
    if (khung) khung->setActive(false);
    light(n);
}

void starControl::ClosePopUp() {
    if (Par) engine::GameObject::destroy(Par.get());
}
