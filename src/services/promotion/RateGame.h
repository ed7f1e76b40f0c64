#pragma once
// The persistent five-star rating popup. Any star stores "rated" = 1 and lights that many
// stars; a second later the popup hides, and five stars first open the game's own store page.
// The first instance survives scene loads; later copies do not replace it.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
}

class RateGame : public engine::Component {
    RAVELOCK_COMPONENT(RateGame)
  public:
    static constexpr const char* kRatedKey = "rated";
    static constexpr double kCloseSeconds = 1.0;

    static RateGame* instance();

    std::vector<engine::Ref<engine::Image>> star;  // at least five
    std::string starGold = "sprites/star_on";
    std::string starFail = "sprites/star_off";
    engine::Ref<engine::GameObject> main;

    RateGame();

    void awake() override;
    void start() override;
    // `index` is the number of stars given, 1 to 5.
    void ButtonStar(int index);
    void OpenPopUp(bool check);

    // This game's store page.
    static std::string StoreLink();

  private:
    engine::Routine CloseLater(int index);
};
