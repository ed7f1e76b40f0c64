#pragma once
// The companion's full view: three looks (exactly one shown, the stored "KeyGirl" look) and a
// speech line for each situation of play. Where a scene uses the view during play it sets
// CheckGirlGamePlay and calls SetUpGirlGamePlay itself; elsewhere the view shows the stored look
// when it starts. The first view created is the live instance.
#include <string>
#include <string_view>
#include <vector>

#include "core/TypeTextGirl.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Widgets.h"

class GirlControll : public engine::Component {
    RAVELOCK_COMPONENT(GirlControll)
  public:
    static constexpr std::string_view kLinePause = "Take a little rest and continue racing, boss!";
    static constexpr std::string_view kLineLose = "Unfortunately. Do it better next time, boss!";
    static constexpr std::string_view kLineWin = "The victory was great. The boss is number 1";
    static constexpr std::string_view kLineTimeOut = "More time to conquer the track. My boss!";

    engine::Ref<engine::GameObject> girl_1;
    engine::Ref<engine::GameObject> girl_2;
    engine::Ref<engine::GameObject> girl_3;
    std::vector<engine::Ref<engine::Text>> textGirl;  // every one receives the line
    std::vector<engine::Ref<engine::GameObject>> popText2;
    bool CheckGirlGamePlay = false;
    // Name of a pending bubble routine on this component; empty when there is none.
    std::string corou;

    GirlControll();
    void awake() override;
    void start() override;

    static GirlControll* instance();

    void SetUpGirl();
    void SetUpGirlGamePlay(TypeTextGirl type);
    void HideGirlGamePlay();
    void SetUpText(TypeTextGirl type);
    void HideTextGirl2();

    // The line of a situation; empty for a value outside the four.
    static std::string_view Line(TypeTextGirl type);
};
