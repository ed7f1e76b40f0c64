#pragma once
// The companion's idle view: the stored look and the two lines of a halted run (pause and
// time-out); a win or a loss leaves its texts as they are. It does nothing when it starts: the
// scene calls SetUpGirl or SetUpGirlGamePlay. The first view created is the live instance.
#include <string_view>
#include <vector>

#include "core/TypeTextGirl.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Widgets.h"

class GirlControllIdle : public engine::Component {
    RAVELOCK_COMPONENT(GirlControllIdle)
  public:
    engine::Ref<engine::GameObject> girl_1;
    engine::Ref<engine::GameObject> girl_2;
    engine::Ref<engine::GameObject> girl_3;
    std::vector<engine::Ref<engine::Text>> textGirl;

    GirlControllIdle();
    void awake() override;

    static GirlControllIdle* instance();

    void SetUpGirl();
    // Shows the stored look (without hiding the others first) and sets the line.
    void SetUpGirlGamePlay(TypeTextGirl type);
    void HideGirlGamePlay();
    void SetUpText(TypeTextGirl type);

    // The idle view's line of a situation; empty for Lose, Win and values outside the four.
    static std::string_view Line(TypeTextGirl type);
};
