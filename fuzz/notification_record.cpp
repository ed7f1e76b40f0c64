// The stored reminder ids (NotificationData, "notification_data"): any text is read as a list
// or refused, never a crash; a list that reads holds exactly the numbers written, and writing it
// back reads as the same list.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Log.h"
#include "services/notifications/NotificationData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderr(false);
    return 0;
}

namespace {

// The id written at `v` is `id`, compared as the numbers they are (a huge unsigned one read
// through a signed type would otherwise compare equal to a small negative id).
bool sameNumber(const nlohmann::json& v, std::int32_t id) {
    if (v.is_number_unsigned())
        return id >= 0 && v.get<std::uint64_t>() == static_cast<std::uint64_t>(id);
    return v.is_number_integer() && v.get<std::int64_t>() == id;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    NotificationData record;
    std::string why;
    if (NotificationData::FromJson(text, record, &why)) {
        const nlohmann::json written = nlohmann::json::parse(text)["notificationID"];
        if (written.size() != record.notificationID.size()) __builtin_trap();
        for (size_t i = 0; i < written.size(); ++i)
            if (!sameNumber(written[i], record.notificationID[i])) __builtin_trap();
        NotificationData again;
        if (!NotificationData::FromJson(record.ToJson(), again) ||
            again.notificationID != record.notificationID)
            __builtin_trap();
    } else if (!record.notificationID.empty() || why.empty()) {
        __builtin_trap();
    }
    engine::Log::clearHistory();
    return 0;
}
