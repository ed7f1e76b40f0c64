#pragma once
// The ids of every reminder the game has scheduled, oldest first, kept in the settings store so
// that they can be cancelled later. Stored under "notification_data" as
//
//   {"notificationID":[1804289383,846930886]}
//
// An absent or empty value is an empty list. A value that is not such a record (bad JSON, a
// missing member, an id that is not a 32-bit integer) is replaced by an empty record with one
// log line (category "notify") naming the key: the old ids are lost, the game goes on.
#include <cstdint>
#include <string>
#include <vector>

class NotificationData {
  public:
    static constexpr const char* kKey = "notification_data";

    std::vector<std::int32_t> notificationID;

    static NotificationData GetInstance();
    void SaveInstance() const;
    std::string ToJson() const;
    // Reads the stored form; false (and an empty record) when `json` is not a valid record.
    static bool FromJson(const std::string& json, NotificationData& out,
                         std::string* why = nullptr);
};
