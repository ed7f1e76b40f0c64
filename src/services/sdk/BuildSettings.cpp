#include "services/sdk/BuildSettings.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

#ifndef RAVELOCK_DATA_DIR
#define RAVELOCK_DATA_DIR "data"
#endif

namespace {

constexpr const char* kCategory = "settings";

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

}  // namespace

std::string BuildSettings::defaultPath() {
    return std::string(RAVELOCK_DATA_DIR) + "/settings.json";
}

const BuildSettings& BuildSettings::get() {
    static const BuildSettings settings = load(defaultPath());
    return settings;
}

BuildSettings BuildSettings::load(const std::string& path) {
    BuildSettings s;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::logError(kCategory,
                         "{}: cannot open the build settings file; account values are empty", path);
        return s;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::logError(kCategory, "{}: not a JSON object; account values are empty", path);
        return s;
    }

    auto app = j.find("appNumber");
    if (app == j.end()) {
        engine::logError(kCategory, "{}: missing key \"appNumber\"", path);
    } else if (!app->is_number_integer() ||
               app->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
               app->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
        engine::logError(kCategory, "{}: key \"appNumber\" must be a 32-bit integer", path);
    } else {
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
