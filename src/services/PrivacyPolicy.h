#pragma once
// The buttons of the privacy-policy dialog the main menu shows until the player has answered it
// once. Every answer hides the dialog and stores "policyshow" = 1, so it never shows again; the
// "read it" answer also opens the build's privacy-policy address with the device's address
// opener (never a shell).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class PrivacyPolicy : public engine::Component {
    RAVELOCK_COMPONENT(PrivacyPolicy)
  public:
    engine::Ref<engine::GameObject> privacyPolicyDialogue;

    PrivacyPolicy();

    void yesClicked();
    void noClicked();
    void showPrivacyClicked();
    // Writes "here" to the error log.
    void check();

    // The address showPrivacyClicked opens: the build's "privacyPolicyUrl".
    static std::string PrivacyUrl();

  private:
    void Answered();
};
