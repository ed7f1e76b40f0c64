#pragma once
// What every play scene ("Game", "SecondMode", "SecondModeTrial", "DerbyMode", "DerbyModeTrial",
// "DerbyModeOnline") is made of, built once: the camera, the sun and the skies, the music and
// button sounds, the coin-sound player, keyboard navigation, the canvas with the in-game HUD and
// the timer box, the pause panel and its button, the on-screen driving controls, the result
// panels, the loading cover, and the button sounds bound last.
//
// A scene builds in stages, adding its own pieces between them, so each mode keeps its objects
// where they always were in the scene order:
//
//     PlaySceneBuilder b(scene, controller, options);
//     b.world();          // "Main Camera", "Sun", the skies
//     ...levels, cars...
//     b.sound();          // audio objects, "SoundManager", "CarEffects", "KeyboardNavigation"
//     b.overlay();        // "Canvas", the HUD, "TimeBox"/"TimeShow"
//     ...mode's own HUD...
//     b.pause();          // "PausePanel", "PauseButton"
//     b.drivingControls();
//     b.results();        // the result panels
//     ...mode's own popups...
//     b.finish();         // "loadingScreen", button sounds
//
// Buttons bind to `controller` by operation name, so the builder never needs to know which
// controller it serves; what it built comes back in PlayScene and the scene hands it over.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "modes/common/PlayScene.h"
#include "ui/WidgetKit.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Camera;
class Component;
class FollowCamera;
class GameObject;
class Image;
class KeyboardNavigation;
class Material;
class Scene;
class Text;
}  // namespace engine

namespace scenes {

struct PlaySceneOptions {
    float farClip = 0;  // the camera's far plane; 0 keeps the camera's own
    // The follow camera's distance and height behind the car; 0 keeps the camera's own.
    float followDistance = 0, followHeight = 0;
    glm::vec3 sunAngles{-50, 35, 0};
    bool loopMusic = true;
    // The derby's countdown beeps and start tone ("CountdownBeep", "StartTone").
    bool countdownTones = false;
    results::ResultPanelOptions results;
};

class PlaySceneBuilder {
  public:
    PlaySceneBuilder(engine::Scene& scene, engine::Component* controller,
                     PlaySceneOptions options = {});

    // "Main Camera" (tagged MainCamera, with the follow camera and the listener), "Sun", skies.
    void world();
    // "BackGroundMusic", "ButtonClickSound", "ButtonBackSound" (and the countdown tones), the
    // coin-sound player, "CarEffects" (every car's marks, dust, sparks, engine and skid) and
    // keyboard navigation for the panels.
    void sound();
    // One more sound object of the scene's own, with the given clip.
    engine::AudioSource* audioObject(const char* name, const char* clip);
    // "Canvas" with the in-game HUD and the timer box top-centre; returns the canvas.
    engine::GameObject* overlay();
    // "PausePanel" (control schemes, sound toggle, camera, restart, menu, resume) and the pause
    // button top-right.
    void pause();
    // The on-screen driving controls; null where the platform has none.
    engine::GameObject* drivingControls();
    void results();
    // The loading cover on top of everything, then every button of the canvas clicks (those
    // that close something play the back sound). Call it after the scene's last button.
    void finish();

    const PlayScene& built() const { return built_; }
    engine::GameObject* canvas() const { return built_.canvas; }

  private:
    void buildPausePanel();
    void bindButtonSounds();

    engine::Scene& scene_;
    engine::Component* controller_;
    PlaySceneOptions options_;
    PlayScene built_;
};

}  // namespace scenes
