#pragma once
// The sky shop of the home overlay: skies 0 and 1 are free, skies 2 and up are bought with one
// rewarded video each ("Skybox" + number = 1, final). For each sky number the popup has a video
// button (`btnAds`) and two owned marks (`imgClaim`, `imgSkyboxClaim`); CheckBtn shows the one
// or the others. A sky bought here joins the random pick at the next menu or level start.
//
// One per menu scene, reachable through instance() (the first to wake, also while its popup is
// hidden). The sky count is the home overlay's `Skyboxes` list; without an overlay, the seven
// engine skies.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class PopSkybox : public engine::Component {
    RAVELOCK_COMPONENT(PopSkybox)
  public:
    // Indexed by sky number; entries 0 and 1 are unused (those skies are always owned).
    std::vector<engine::Ref<engine::GameObject>> btnAds;
    std::vector<engine::Ref<engine::GameObject>> imgClaim;
    std::vector<engine::Ref<engine::GameObject>> imgSkyboxClaim;

    PopSkybox();
    void awake() override;
    static PopSkybox* instance();

    void CallStart();
    void CheckBtn();
    // Asks for a video for sky `number`; sky 0, 1 or a number beyond the list does nothing.
    void WatchAdsGetSkybox(int number);
    void WatchAdsGetSkyboxSuccess(int number);

    // How many skies the menu has.
    static int SkyCount();
};
