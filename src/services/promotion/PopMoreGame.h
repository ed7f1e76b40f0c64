#pragma once
// Four promotion buttons in four panels that the menu switches by page. Button 1 promotes one
// random game of the more-apps list and buttons 2 to 4 a second, different one; without
// enough games they open the build's fixed store links. The picks are made once per scene
// start.
//
// Panel sets: NextSceneStart (1 and 3; also the state after start), NextSceneSelectMode (1
// and 2), NextSceneMainMenu (4, the garage).
#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class PopMoreGame : public engine::Component {
    RAVELOCK_COMPONENT(PopMoreGame)
  public:
    static PopMoreGame* instance();

    engine::Ref<engine::GameObject> moreGame1, moreGame2, moreGame3, moreGame4;
    engine::Ref<engine::GameObject> btn_mg1, btn_mg2, btn_mg3, btn_mg4;
    int ran = -1;
    int num = -2;

    PopMoreGame();

    void awake() override;
    void start() override;

    void NextSceneMainMenu();
    void NextSceneStart();
    void NextSceneSelectMode();
    void OnClickMoregame(const std::string& url);
    // The buttons' own operations: button 1 opens link1(), buttons 2 to 4 link2().
    void OpenLink1();
    void OpenLink2();
    void DisplayMoregame(const std::string& url, engine::GameObject* img);

    // What a tap on button 1 and on buttons 2 to 4 opens.
    const std::string& link1() const { return link1_; }
    const std::string& link2() const { return link2_; }
    static std::string FallbackLink1();
    static std::string FallbackLink2();

  private:
    void show(bool p1, bool p2, bool p3, bool p4);
    std::string link1_, link2_;
};
