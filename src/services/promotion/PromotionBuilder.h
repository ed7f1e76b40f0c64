#pragma once
// Builds the promotion buttons and the rating popups on the game's screens:
//
// - the menu's four promotion panels "moreGame1" to "moreGame4" (buttons "btn_mg1" to
//   "btn_mg4", each showing the "more_games" picture until a promoted icon arrives), run by a
//   PopMoreGame on "PopMoreGame";
// - a single promotion button (MoreGame) for the result panels;
// - a rating button that asks the spawner for a popup, and the spawner itself
//   ("RateGameCallColtrol", kept across scene loads) with its two layouts: hc, the persistent
//   RateGame popup ("RateGamePopup": "main" with the stars "ButtonStar1".."ButtonStar5" and
//   "CloseRate"), and vc, the starControl popup ("starControlPopup", the root Par: the frame
//   "khung" with the stars "clickStar0".."clickStar4" and their lit "starObj", the hidden
//   "FeedBack" and "ClosePopUp").
//
// Contract: call while building a scene; panels come out as their components set them.
#include <glm/glm.hpp>
#include <string>

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

class MoreGame;
class PopMoreGame;
class RateGameCallColtrol;

namespace promotion {

PopMoreGame* buildPopMoreGame(engine::GameObject* canvas);
MoreGame* buildMoreGameButton(engine::GameObject* parent, std::string name, glm::vec2 at);
engine::Button* buildRateButton(engine::GameObject* parent, glm::vec2 at, int type);
RateGameCallColtrol* buildRatePopupSpawner(engine::Scene& scene);

}  // namespace promotion
