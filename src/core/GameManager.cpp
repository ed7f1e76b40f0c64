/*
 * Holds the state that outlasts a single scene and keeps its daily counters in step with the
 * settings store. A copy is settled in awake(), either as the live instance or as a duplicate
 * whose later engine callbacks return early. start() then loads the counters, may zero them for a
 * new day, starts the bonus countdown and prepares the flag code and opponent names. The flag and
 * name helpers fall back step by step, so a missing file costs a log line and not the run.
 */
#include "core/GameManager.h"

#include <filesystem>

#include "core/Counter.h"
#include "core/Progress.h"
#include "platform/device/Device.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/FileLimits.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/SettingsStore.h"

// All three hooks start empty, and calling an empty std::function throws, so each call site tests
// its hook first.
std::function<void()> GameManager::startCheckMission;
std::function<void()> GameManager::sdkOnPause;
std::function<void()> GameManager::sdkOnResume;

GameManager::GameManager() {
    operation("IncreaseCountWinGame", [this] { IncreaseCountWinGame(); });
    operation("IncreaseCountWatchAds", [this] { IncreaseCountWatchAds(); });
    operation("ResetTimeBigBonus", [this] { ResetTimeBigBonus(); });
    operation("ResetTimeDailyMission", [this] { ResetTimeDailyMission(); });
    field("countWatchAds", &countWatchAds);
    field("countWinGame", &countWinGame);
    field("maxTimeBigBonus", &maxTimeBigBonus);
    field("currentTimeBigBonus", &currentTimeBigBonus);
    field("currentMode", [this] { return engine::Value{static_cast<int>(currentMode)}; });
    field("stateScene", [this] { return engine::Value{static_cast<int>(stateScene)}; });
    field("checkUnlockCar", &checkUnlockCar);
    field("levelCarNoticeUnlock", &levelCarNoticeUnlock);
    field("checkShowAdsBackMenu", &checkShowAdsBackMenu);
    field("YourCountry", &YourCountry);
    // Joined back with ',', which gives the name text as it was split.
    field("listNameAICar", [this] {
        std::string all;
        for (size_t i = 0; i < listNameAICar.size(); ++i) {
            // Empty names keep their place: "Ann", "" and "Bo" join to "Ann,,Bo".
            if (i) all += ',';
            all += listNameAICar[i];
        }
        return engine::Value{all};
    });
}

GameManager* GameManager::instance() {
    return engine::Instance<GameManager>::get();
}

void GameManager::awake() {
    if (!engine::Instance<GameManager>::offer(this)) {
        // A reloaded scene brought a second copy: the live one keeps the run's state.
        duplicate_ = true;
        engine::logInfo("game", "a game manager is already live; the copy in {} removes itself",
                        gameObject().scene().name());
        engine::GameObject::destroy(&gameObject());
        return;
    }
    engine::SceneManager::dontDestroyOnLoad(&gameObject());
}

void GameManager::start() {
    // Without this check a duplicate that still gets started would repeat the daily reset and
    // start a countdown of its own.
    if (duplicate_) return;
    auto& store = engine::SettingsStore::global();
    countWatchAds = store.getInt(CountWatchAds);
    countWinGame = store.getInt(CountWinGame);
    CheckDailyReset();
    ResetTimeBigBonus();
    // 0 stands for "not drawn yet". The draw starts at 1, so a stored result is kept on later
    // starts.
    if (store.getInt(RandomStartGame) == 0)
        store.setInt(RandomStartGame, engine::Random::range(1, 3));
    YourCountry = ToCountryCode(engine::Device::current().language());
    LoadNames();
}

void GameManager::CheckDailyReset() {
    auto& store = engine::SettingsStore::global();
    engine::DateTime now = engine::Device::current().utcNow();
    if (!now.isValid()) {
        // Storing a date we cannot trust would hold back every later reset.
        engine::logError("game", "device UTC date {} is not a valid date; daily reset skipped",
                         now.toIso());
        return;
    }
    const int year = now.year;
    const int day = now.dayOfYear();
    const int lastYear = store.getInt(Year);
    const int lastDay = store.getInt(Day);
    // The year is compared first because the day number restarts: from day 365 of 2023 to day 1 of
    // 2024 the day falls, yet a reset is due.
    if (lastYear < year) {
        ResetTimeDailyMission();
        store.setInt(Day, day);
        // The year goes last. If the run ended between the two writes with the year stored first,
        // 2024 would stand beside day 365 and hold back resets for most of that year; in this
        // order the next start merely resets again.
        store.setInt(Year, year);
    } else if (lastYear == year && lastDay < day) {
        ResetTimeDailyMission();
        store.setInt(Day, day);
    }
    // A stored date later than today (clock set back) changes nothing.
}

void GameManager::ResetTimeDailyMission() {
    auto& store = engine::SettingsStore::global();
    countWatchAds = 0;
    countWinGame = 0;
    store.setInt(CountWatchAds, 0);
    store.setInt(CountWinGame, 0);
    for (int i = 0; i < kMissionFlags; ++i) store.setInt(Progress::collectMissionKey(i), 0);
    engine::logInfo("game", "daily missions reset");
}

// The store adds in one statement, so a count another copy of the game added meanwhile is kept;
// when the store cannot take it, the session still counts it.
void GameManager::IncreaseCountWinGame() {
    // The member takes the store's total, not its own plus one: with 3 in memory and 5 stored,
    // both become 6. The fallback is computed on every call, which is harmless because
    // Counter::add changes nothing.
    countWinGame = engine::SettingsStore::global()
                       .add(CountWinGame, 1)
                       .value_or(Counter::add(countWinGame, 1));
}

void GameManager::IncreaseCountWatchAds() {
    countWatchAds = engine::SettingsStore::global()
                        .add(CountWatchAds, 1)
                        .value_or(Counter::add(countWatchAds, 1));
    if (startCheckMission) startCheckMission();
}

void GameManager::ResetTimeBigBonus() {
    currentTimeBigBonus = 0;
    // One countdown at a time, even if the bonus is reset before it was ready.
    stopRoutine("CountDownBigBonus");
    // The name must match the one given to stopRoutine, or the old countdown would keep running
    // and the seconds would count twice as fast.
    startRoutine("CountDownBigBonus", CountDownBigBonus());
}

engine::Routine GameManager::CountDownBigBonus() {
    // The limit is read again on every pass, so a change during the countdown takes effect. A
    // limit of 0 or less ends it at once.
    while (currentTimeBigBonus < maxTimeBigBonus) {
        co_await engine::wait(1.0);
        ++currentTimeBigBonus;
    }
}

void GameManager::onApplicationPause(bool paused) {
    // The hooks are static and shared, so a duplicate that forwarded too would report the same
    // pause twice.
    if (duplicate_) return;
    auto& forward = paused ? sdkOnPause : sdkOnResume;
    if (forward) forward();
}

void GameManager::onApplicationQuit() {
    if (duplicate_) return;
    // There is no separate quit hook; quitting is reported as a pause.
    if (sdkOnPause) sdkOnPause();
}

std::string GameManager::ToCountryCode(std::string_view language) {
    int index = engine::Language::indexOf(language);
    if (index == engine::Language::kUnknown) {
        if (auto canonical = engine::Language::canonicalName(language))
            index = engine::Language::indexOf(*canonical);
    }
    // kUnknown is itself used as a table index, so it must stay within the table.
    if (index < 0 || index >= engine::Language::kCount) index = engine::Language::kUnknown;
    return std::string(COUTRY_CODES[static_cast<size_t>(index)]);
}

std::string GameManager::FlagSprite(std::string_view code, const std::string& root) {
    auto exists = [&](std::string_view sprite) {
        std::error_code ec;
        // The error_code overload makes a failed lookup count as "no picture" instead of throwing.
        return std::filesystem::is_regular_file(
            std::filesystem::path(root) / (std::string(sprite) + ".png"), ec);
    };
    // A code is a bare file name; anything that could climb out of Flags/ is not one.
    bool plain = !code.empty() && code.find_first_of("/\\.") == std::string_view::npos;
    std::string sprite = "Flags/" + std::string(code) + "_64";
    if (plain && exists(sprite)) return sprite;
    if (exists(kFallbackFlag)) return std::string(kFallbackFlag);
    engine::logWarn("game", "no flag picture for '{}' and no fallback {}.png under {}", code,
                    kFallbackFlag, root);
    return {};
}

std::string GameManager::GetYouSprite() const {
    return FlagSprite(YourCountry);
}

std::string GameManager::GetRandomSprite() {
    // The draw is over table entries, not distinct codes: "us" fills 4 of the 43 entries and so
    // comes up more often than "vn" with one.
    int k = engine::Random::range(0, static_cast<int>(COUTRY_CODES.size()));
    return FlagSprite(COUTRY_CODES[static_cast<size_t>(k)]);
}

std::string GameManager::GetRandomName() const {
    bool usable = false;
    // An empty list leaves usable false, so the draw below never runs on a size of 0.
    for (auto& n : listNameAICar) usable = usable || !n.empty();
    if (!usable) return "Player" + std::to_string(engine::Random::range(100, 1000));
    int k = engine::Random::range(0, static_cast<int>(listNameAICar.size()));
    return listNameAICar[static_cast<size_t>(k)];
}

std::vector<std::string> GameManager::SplitNames(std::string_view text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    size_t from = 0;
    while (true) {
        size_t comma = text.find(',', from);
        out.emplace_back(
            text.substr(from, comma == std::string_view::npos ? text.npos : comma - from));
        if (comma == std::string_view::npos) break;
        // After a trailing comma this equals the text's length, where substr still gives an empty
        // piece: "Ann," yields "Ann" and "".
        from = comma + 1;
    }
    return out;
}

void GameManager::LoadNames() {
    // A failed read also replaces the list, so names set earlier do not survive it.
    listNameAICar = ReadNames(nameCarFile);
}

std::vector<std::string> GameManager::ReadNames(const std::string& path) {
    std::string why;
    auto text = engine::FileLimits::read(path, kMaxNameBytes, why);
    if (!text) {
        engine::logWarn("game", "opponent names {} refused ({}); opponents get generated names",
                        path, why);
        return {};
    }
    // Only an empty text gives no pieces; a lone "," gives two empty names and no warning.
    std::vector<std::string> names = SplitNames(*text);
    if (names.empty())
        engine::logWarn("game", "opponent names {} is empty; opponents get generated names", path);
    return names;
}

std::string GameManager::dataDir() {
    return engine::DataDir::root();
}

// Serves as the default value of nameCarFile, so it runs during construction, before the
// constructor body.
std::string GameManager::defaultNameCarFile() {
    return dataDir() + "/NameCar.txt";
}
