/*
 * Turns the list of reminder ids into JSON text and back, and keeps that text in the global
 * settings store. Each read goes from the store through a strict parse into a fresh object, with
 * nothing cached in between. A changed list therefore reaches the store only when its holder calls
 * SaveInstance.
 */
#include "services/notifications/NotificationData.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/store/SettingsStore.h"

bool NotificationData::FromJson(const std::string& json, NotificationData& out, std::string* why) {
    out.notificationID.clear();
    // Empties the list again because a bad entry may follow good ones: with [5, "x"], 5 is already
    // added when index 1 fails.
    auto fail = [&](std::string reason) {
        out.notificationID.clear();
        if (why) *why = std::move(reason);
        return false;
    };
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded()) return fail("not valid JSON");
    if (!j.is_object()) return fail("not a JSON object");
    auto it = j.find("notificationID");
    if (it == j.end()) return fail("no member \"notificationID\"");
    if (!it->is_array()) return fail("\"notificationID\" is not an array");
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& v = (*it)[i];
        if (!v.is_number_integer())
            return fail("\"notificationID\"[" + std::to_string(i) + "] is not an integer");
        // An unsigned one is compared as unsigned: 2^64 - 1 read as signed is -1.
        auto n = v.get<std::int64_t>();
        // The parser holds non-negative integers as unsigned, so 3000000000 takes the first test,
        // exceeds 2147483647 and is refused; -5 takes the second and passes.
        bool fits = v.is_number_unsigned()
                        ? v.get<std::uint64_t>() <=
                              static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                        : n >= std::numeric_limits<std::int32_t>::min() &&
                              n <= std::numeric_limits<std::int32_t>::max();
        if (!fits)
            return fail("\"notificationID\"[" + std::to_string(i) + "] is not a 32-bit integer");
        out.notificationID.push_back(static_cast<std::int32_t>(n));
    }
    return true;
}

NotificationData NotificationData::GetInstance() {
    NotificationData data;
    std::string stored = engine::SettingsStore::global().getString(kKey, "");
    if (stored.empty()) return data;
    std::string why;
    if (!FromJson(stored, data, &why))
        engine::logError("notify", "stored \"{}\" is damaged ({}); starting an empty list", kKey,
                         why);
    return data;
}

// Overwrites the whole record, so ids another copy saved after this one was loaded are lost.
void NotificationData::SaveInstance() const {
    engine::SettingsStore::global().setString(kKey, ToJson());
}

std::string NotificationData::ToJson() const {
    nlohmann::json j;
    j["notificationID"] = notificationID;
    return j.dump();
}
