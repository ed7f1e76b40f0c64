#pragma once
// The one long-lived object of the game: stored key names, game-wide constants, the daily
// counters and their reset, the big-bonus countdown, the mode picked on the home overlay,
// hand-over flags between play scenes and the menu, country flags and opponent names.
//
// Life cycle: the first GameManager to wake becomes the live instance and moves to the
// persistent scene; a later one (a reloaded start-up scene) destroys its own object and does
// nothing more. start() runs the start sequence once: counters from the store, the daily reset
// against the device's UTC date, the big-bonus countdown, the rating-group draw, the country
// code and the opponent names.
//
// Contract: main thread only. Every counter change is written to the settings store at once.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Mode.h"
#include "core/StateScene.h"
#include "platform/device/Language.h"
#include "platform/engine/Component.h"

class GameManager : public engine::Component {
    RAVELOCK_COMPONENT(GameManager)
  public:
    // --- stored key names ----------------------------------------------------------------------
    static constexpr std::string_view TotalPoint = "TotalPoints";
    static constexpr std::string_view KeyGirl = "KeyGirl";
    static constexpr std::string_view KeyStar = "KeyStar";
    static constexpr std::string_view KeyEpRateStar = "KeyEpRateStar";
    static constexpr std::string_view HighLevelStunt = "UnlockedLevels";
    static constexpr std::string_view HighLevelRace = "UnlockedRaceLevels";
    static constexpr std::string_view HighLevelDerby = "UnlockedDerbyLevels";
    static constexpr std::string_view CurrentLevel = "CurrentLevel";
    static constexpr std::string_view Day = "LastDay";
    static constexpr std::string_view Year = "LastYear";
    static constexpr std::string_view CountWatchAds = "CountWatchAds";
    static constexpr std::string_view CountWinGame = "CountWinGame";
    // Prefix: "CollectMission" + mission index (0 to 9).
    static constexpr std::string_view CollectMission = "CollectMission";
    static constexpr std::string_view Car0 = "car0";
    static constexpr std::string_view Car1 = "car1";
    static constexpr std::string_view Car2 = "car2";
    static constexpr std::string_view Car3 = "car3";
    static constexpr std::string_view Car4 = "car4";
    static constexpr std::string_view Car5 = "car5";
    static constexpr std::string_view Car6 = "car6";
    static constexpr std::string_view Car7 = "car7";
    static constexpr std::string_view Car8 = "car8";
    static constexpr std::string_view Car9 = "car9";
    static constexpr std::string_view Car10 = "car10";
    static constexpr std::string_view Car11 = "car11";
    static constexpr std::string_view Car12 = "car12";
    static constexpr std::string_view Car13 = "car13";
    static constexpr std::string_view Car14 = "car14";
    static constexpr std::string_view Car15 = "car15";
    static constexpr std::string_view Car16 = "car16";
    static constexpr std::string_view Car17 = "car17";
    // Prefix: "Skybox" + sky index (2 and up; skies 0 and 1 are always owned).
    static constexpr std::string_view Skybox = "Skybox";
    static constexpr std::string_view Skybox2 = "Skybox2";
    static constexpr std::string_view Skybox3 = "Skybox3";
    static constexpr std::string_view Skybox4 = "Skybox4";
    static constexpr std::string_view Skybox5 = "Skybox5";
    static constexpr std::string_view Skybox6 = "Skybox6";
    // Prefix: "CountAdsUnlockCar" + car index.
    static constexpr std::string_view CountAdsUnlockCar = "CountAdsUnlockCar";
    static constexpr std::string_view ModeLocks = "modelocks";
    static constexpr std::string_view RandomStartGame = "RandomStartGame";
    static constexpr std::string_view TutShow = "tutoshow";

    // --- constants -----------------------------------------------------------------------------
    static constexpr int MaxLives = 5;
    static constexpr float TimeWarning = 170.0f;  // seconds
    // Missions whose "CollectMission" flags the daily reset clears.
    static constexpr int kMissionFlags = 10;
    // Flag code per device language, indexed like engine::Language::names(). The codes are the
    // names of our flag pictures ("Flags/<code>_64"), not a standard.
    static constexpr std::array<std::string_view, engine::Language::kCount> COUTRY_CODES = {
        "za", "sa", "us", "by", "bj", "es", "cn", "hk", "dk", "be", "us", "ee", "fu", "fi", "fr",
        "de", "us", "il", "hu", "is", "id", "it", "jp", "kr", "lv", "lt", "no", "pl", "pt", "ro",
        "ru", "sp", "sk", "si", "es", "se", "th", "tr", "ua", "vn", "cn", "cn", "us"};
    // The flag shown when a code has no picture.
    static constexpr std::string_view kFallbackFlag = "Flags/us_64";

    // The live game manager; null before the start-up scene made one.
    static GameManager* instance();

    // --- seams to layers above core (empty until those layers set them) -----------------------
    // Called after IncreaseCountWatchAds stored the count: the home overlay re-evaluates its
    // daily-mission badge here (UIManager::StartCheckMission). Empty: nothing to refresh.
    static std::function<void()> startCheckMission;
    // Forward app pause and resume to the native service facade (ConstantSdk::sdkControl's
    // OnPause / OnResume). The services layer sets them; empty: there is no facade to tell.
    static std::function<void()> sdkOnPause;
    static std::function<void()> sdkOnResume;

    // --- instance fields (scene settings; the start sequence overwrites the loaded ones) -------
    int countWatchAds = 0;
    int countWinGame = 0;
    int maxTimeBigBonus = 120;    // seconds
    int currentTimeBigBonus = 0;  // seconds counted; the bonus is ready at maxTimeBigBonus
    Mode currentMode = Mode::Derby;
    StateScene stateScene = StateScene::Menu;
    bool checkUnlockCar = false;
    int levelCarNoticeUnlock = 0;
    bool checkShowAdsBackMenu = false;
    std::string YourCountry;
    std::vector<std::string> listNameAICar;
    // The opponent-name text; the packaged data/NameCar.txt unless a scene or test says otherwise.
    std::string nameCarFile = defaultNameCarFile();

    GameManager();

    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    // --- operations ----------------------------------------------------------------------------
    void IncreaseCountWinGame();
    void IncreaseCountWatchAds();
    // Restarts the big-bonus countdown from 0 (after the bonus was collected).
    void ResetTimeBigBonus();
    // Zeroes both daily counters and every "CollectMission" flag, in memory and in the store.
    void ResetTimeDailyMission();

    // Flag code for a device language name (one of engine::Language::names(); loosely written
    // names are accepted); the unrecognised language's code for anything else.
    static std::string ToCountryCode(std::string_view language);
    // Sprite name of the player's flag, of a random table entry's flag. "Flags/us_64" when the
    // picture is missing, "" when that is missing too.
    std::string GetYouSprite() const;
    static std::string GetRandomSprite();
    // A random entry of listNameAICar; a generated "Player<NNN>" when there are no usable names.
    std::string GetRandomName() const;

    // --- helpers -------------------------------------------------------------------------------
    // "Flags/<code>_64" when Flags/<code>_64.png exists under `root` (the data folder), else the
    // fallback flag when that exists, else "".
    static std::string FlagSprite(std::string_view code, const std::string& root = dataDir());
    // The whole text split at every ',' in order, no trimming, empty pieces kept. An empty text
    // has no names.
    static std::vector<std::string> SplitNames(std::string_view text);
    // The most an opponent-name text may hold; the shipped one is a few hundred bytes.
    static constexpr uint64_t kMaxNameBytes = 64u << 10;
    // The names in the text at `path`, split as SplitNames does. A text that is missing, not a
    // regular file (a pipe, a link to a device), larger than kMaxNameBytes or empty gives no
    // names and one warning naming the file; opponents then get generated names.
    static std::vector<std::string> ReadNames(const std::string& path);
    static std::string dataDir();
    static std::string defaultNameCarFile();

  private:
    engine::Routine CountDownBigBonus();
    void CheckDailyReset();
    void LoadNames();

    bool duplicate_ = false;
};
