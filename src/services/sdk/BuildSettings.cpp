/*
 * Loads the account values in stages: get caches what load returns, load fetches the text through
 * readWhole, and parse fills a default-made BuildSettings key by key. Unreadable files and bad
 * keys are logged rather than passed up, so a caller gets an object whose faulty values keep their
 * defaults. parse works on text alone and uses its path only in log lines.
 */
#include "services/sdk/BuildSettings.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"

namespace {

constexpr const char* kCategory = "settings";
// 1,048,576 bytes; a file of exactly this size is still accepted.
constexpr std::uintmax_t kMaxBytes = 1u << 20;

// On a missing key or a wrong type, out is left as it was, which for parse means the empty
// default, and reading goes on with the next key.
void readString(const nlohmann::json& j, const std::string& path, const char* key,
                std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) {
        engine::logError(kCategory, "{}: missing key \"{}\"", path, key);
    } else if (!it->is_string()) {
        engine::logError(kCategory, "{}: key \"{}\" must be a string", path, key);
    } else {
        out = it->get<std::string>();
    }
}

// The whole file, or false and why: a folder or a device in its place, or a failed read, is
// refused here (the library's stream reader would throw out of the parse).
bool readWhole(const std::string& path, std::string& text, std::string& why) {
    // Passing ec selects the overloads that report errors through it instead of throwing. A status
    // that fails for another reason, such as a folder without access rights, is also reported as
    // "no such file".
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        why = "no such file";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        why = "not a file";
        return false;
    }
    // If the size cannot be read, file_size returns the largest uintmax_t, so that case is refused
    // here too, with the same message.
    if (std::filesystem::file_size(path, ec) > kMaxBytes) {
        why = "larger than a settings file can be";
        return false;
    }
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            why = "cannot be opened";
            return false;
        }
        std::ostringstream out;
        out << in.rdbuf();
        // Inserting a stream buffer that yields no characters sets the fail bit on out, so an
        // empty file ends here as a failed read and does not reach the parser.
        if (!out || in.bad()) {
            why = "read failed";
            return false;
        }
        text = out.str();
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
    return true;
}

}  // namespace

std::string BuildSettings::defaultPath() {
    return engine::DataDir::root() + "/settings.json";
}

const BuildSettings& BuildSettings::get() {
    // The static is initialised once, by the first call. A failed load is kept as well, so a file
    // added or changed later is not seen until the program restarts.
    static const BuildSettings settings = load(defaultPath());
    return settings;
}

BuildSettings BuildSettings::load(const std::string& path) {
    std::string text, why;
    if (!readWhole(path, text, why)) {
        engine::logError(kCategory,
                         "{}: cannot read the build settings file ({}); account values "
                         "are empty",
                         path, why);
        return BuildSettings();
    }
    return parse(text, path);
}

BuildSettings BuildSettings::parse(std::string_view text, const std::string& path) {
    BuildSettings s;
    // The last argument turns exceptions off: a syntax error comes back as a discarded value,
    // which the next test catches.
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::logError(kCategory, "{}: not a JSON object; account values are empty", path);
        return s;
    }

    auto app = j.find("appNumber");
    if (app == j.end()) {
        engine::logError(kCategory, "{}: missing key \"appNumber\"", path);
    } else if (!app->is_number_integer() ||
               // a huge unsigned value would wrap to a small signed one
               (app->is_number_unsigned() &&
                app->get<std::uint64_t>() >
                    static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) ||
               app->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
               app->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
        engine::logError(kCategory, "{}: key \"appNumber\" must be a 32-bit integer", path);
    } else {
        // The tests above let through only whole numbers from -2147483648 to 2147483647, so this
        // cast keeps the value. 7.0 is refused because JSON reads it as a float, and
        // 18446744073709551615 is stopped before it could turn into -1.
        s.appNumber = static_cast<std::int32_t>(app->get<std::int64_t>());
    }

    readString(j, path, "flurryId", s.flurryId);
    readString(j, path, "firebaseAppId", s.firebaseAppId);
    readString(j, path, "firebaseKey", s.firebaseKey);
    readString(j, path, "interstitialAdUnitId", s.interstitialAdUnitId);
    readString(j, path, "videoAdGameId", s.videoAdGameId);
    readString(j, path, "privacyPolicyUrl", s.privacyPolicyUrl);
    readString(j, path, "packageName", s.packageName);

    // Optional: ads are on unless the build says otherwise.
    if (auto ads = j.find("adsEnabled"); ads != j.end()) {
        if (ads->is_boolean())
            s.adsEnabled = ads->get<bool>();
        else
            engine::logError(kCategory, "{}: key \"adsEnabled\" must be true or false", path);
    }

    auto ids = j.find("fallbackPackageIds");
    if (ids == j.end()) {
        engine::logError(kCategory, "{}: missing key \"fallbackPackageIds\"", path);
    } else if (!ids->is_array()) {
        engine::logError(kCategory, "{}: key \"fallbackPackageIds\" must be an array of strings",
                         path);
    } else {
        // A wrong count is logged but not fatal, and the vector keeps its three slots so that
        // readers can index it. Two ids fill slots 0 and 1 and leave slot 2 empty; a fourth id is
        // ignored.
        if (ids->size() != s.fallbackPackageIds.size())
            engine::logError(kCategory, "{}: key \"fallbackPackageIds\" must hold {} entries", path,
                             s.fallbackPackageIds.size());
        for (size_t i = 0; i < ids->size() && i < s.fallbackPackageIds.size(); ++i) {
            if ((*ids)[i].is_string())
                s.fallbackPackageIds[i] = (*ids)[i].get<std::string>();
            else
                engine::logError(
                    kCategory, "{}: key \"fallbackPackageIds\" entry {} must be a string", path, i);
        }
    }
    return s;
}
