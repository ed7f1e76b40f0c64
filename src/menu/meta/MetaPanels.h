#pragma once
// Builders of the meta-game panels: the seven-day login and daily missions popups, the companion
// views, the companion upgrade popup and the greeting bubble. Each builds a finished object tree
// under the given parent, wires its component's fields and buttons, and returns the root.
//
// Objects carry the names of the fields they fill ("btnActiveClaim", "txtReaward2", "girl_1"),
// so scripts reach them by path ("uiLogin7Day/Card/btnActiveClaimX2"). Popups are built hidden
// with an AnimationPopup whose content is their "Card"; show them with the owner's operation
// (UILogin7Day::ShowPopLogin7D, or setActive + AnimationPopup::Reset).
//
// Layout: 1280×720 reference pixels. A popup root fills its canvas and everything below it is
// anchored at the centre, so transform positions of the coin start points ("posCoin1",
// "txtReaward0") are offsets from the canvas centre, the frame the home overlay's flying coins
// use when their pool and target sit in a centre-anchored full-screen frame too.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace menu {

// "uiLogin7Day": backdrop, card with the title, seven day cells "Day1".."Day7" (child 0
// "Highlight", child 1 "Title", child 2 "Reward" with "Icon", "Amount" and the claimed sign
// "Claimed"), coin start points "posCoin1", "posCoin2", "posCoin4".."posCoin6", the plain claim
// "btnActiveClaim" (ButtonClaim 1), the video claim "btnActiveClaimX2" (ButtonClaimX2Ads) and
// "CloseLogin". Built inactive: the menu's CheckLogin7Day decides whether it opens.
engine::GameObject* buildLogin7DayPanel(engine::GameObject* canvas);

// "button7Day": the menu's calendar button, which opens `popup` (ShowPopLogin7D).
engine::GameObject* buildLogin7DayButton(engine::GameObject* parent, engine::GameObject* popup,
                                         glm::vec2 at);

// "popDailyMission": backdrop, card with the title, rows "mission0".."mission3" (row images
// popMissAds / popMissWin), progress "txtCountAds" / "txtCountWin0".."txtCountWin2", rewards
// "txtReaward0".."txtReaward3", collect buttons "btnCollectAds" / "btnCollectWin0".."2"
// (CollectMission n) and "Close" (DailyMission.Close, then the shrink). Built inactive: the home
// overlay's ShowDailyMission opens it and runs CallStart.
engine::GameObject* buildDailyMissionPanel(engine::GameObject* canvas);

// "GirlControll": the three looks "girl_1".."girl_3", the speech bubble "popText" holding a
// "textGirl" text and the second bubble "popText2" (hidden) with another. In the menu
// (gamePlay false) the bubble starts hidden and a "HintTextHello" greeting shows for 3 s; in a
// play scene (gamePlay true) CheckGirlGamePlay is set and the scene calls SetUpGirlGamePlay.
engine::GameObject* buildCompanion(engine::GameObject* parent, glm::vec2 at, bool gamePlay = false);

// "GirlControllIdle": the three looks and a speech bubble "popText" with its "textGirl", for
// the pause and time-out screens of play.
engine::GameObject* buildCompanionIdle(engine::GameObject* parent, glm::vec2 at);

// "popGirl": backdrop, card with the title, the three looks side by side ("look0".."look2"),
// arrows "arrow1".."arrow3", buttons "btnUpgrade1" (WatchAdsUpgrade 1), "btnUpgrade2"
// (WatchAdsUpgrade 2) and "Close" (PopUpgradeGirl.Close, then the shrink). Built inactive: the
// home overlay's ShowPopGirl opens it and runs SetUp.
engine::GameObject* buildUpgradeGirlPanel(engine::GameObject* canvas);

// "HintTextHello": a greeting bubble that hides itself 3 s after it starts.
engine::GameObject* buildHelloBubble(engine::GameObject* parent, glm::vec2 at);

}  // namespace menu
