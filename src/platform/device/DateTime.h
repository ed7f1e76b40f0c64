#pragma once
// A calendar date and wall-clock time, to the second, with no time zone of its own: the device
// hands out one in UTC and one in local time, and the reader knows which it asked for.
//
// The text form is ISO 8601 "YYYY-MM-DDTHH:MM:SS". It is what the game stores when it keeps a
// date (it reads back to the same calendar date on any machine) and what --now takes.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Field-wise order, which is also time order for valid values.
    auto operator<=>(const DateTime&) const = default;

    // True for a real calendar date (years 1 to 9999, leap years honoured) and a time of day.
    bool isValid() const;

    // "YYYY-MM-DDTHH:MM:SS".
    std::string toIso() const;
    // "YYYY-MM-DD".
    std::string dateText() const;
    // Day of the year, 1 (1 January) to 365 or 366.
    int dayOfYear() const;
    // Same calendar date, whatever the time of day.
    bool sameDate(const DateTime& other) const {
        return year == other.year && month == other.month && day == other.day;
    }

    // Seconds since 1970-01-01T00:00:00, taking the fields as UTC; and back.
    int64_t toUnixSeconds() const;
    static DateTime fromUnixSeconds(int64_t seconds);

    // Reads "YYYY-MM-DDTHH:MM:SS" (a space may stand for the 'T'), optionally followed by
    // fractional seconds (dropped) and a zone: "Z", "+HH:MM" or "-HH:MM" (an offset is applied,
    // so the result is UTC). A date alone, "YYYY-MM-DD", reads as midnight. Anything else,
    // including impossible dates such as 2023-02-29, gives nothing.
    static std::optional<DateTime> parseIso(std::string_view text);

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);
};

}  // namespace engine
