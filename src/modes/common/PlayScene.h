#pragma once
// What a play scene's builder makes for its controller: the camera, skies, sound objects, the
// overlay with its timer, the pause panel, the driving controls, the result panels and the
// loading cover. The builder fills it; PlaySession::usePlayScene takes what every mode holds
// under the same names, and a mode takes the few pieces only it has.
#include <memory>
#include <vector>

#include "menu/hud/InGameHud.h"
#include "modes/common/ResultPanelsBuilder.h"

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
class FollowCamera;
class GameObject;
class Image;
class KeyboardNavigation;
class Material;
class Text;
}  // namespace engine
class SoundManager;

struct PlayScene {
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::FollowCamera* followCamera = nullptr;
    std::vector<engine::Material*> skies;

    engine::AudioSource* BackGroundMusic = nullptr;
    engine::AudioSource* ButtonClickSound = nullptr;
    engine::AudioSource* ButtonBackSound = nullptr;
    engine::AudioSource* countdownBeep = nullptr;  // with countdownTones
    engine::AudioSource* startTone = nullptr;      // with countdownTones
    std::shared_ptr<engine::AudioClip> SoundBG1, SoundBG2;
    SoundManager* coinSound = nullptr;
    engine::KeyboardNavigation* navigation = nullptr;

    engine::GameObject* canvas = nullptr;
    menu::InGameHud hud;
    engine::GameObject* timeBox = nullptr;
    engine::Text* TimeShow = nullptr;

    engine::GameObject* pausePanel = nullptr;
    engine::GameObject* pauseButton = nullptr;
    engine::Image* ButtonsControlIMG = nullptr;
    engine::Image* SteeringControlsIMG = nullptr;
    engine::Image* TiltControlsIMG = nullptr;
    engine::GameObject* ImgSoundOn = nullptr;
    engine::GameObject* ImgSoundOff = nullptr;

    engine::GameObject* drivingControls = nullptr;  // null where the platform has none
    results::ResultPanels results;
    engine::GameObject* loadingScreen = nullptr;
};
