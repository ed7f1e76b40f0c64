/*
 * Converts calendar fields to and from seconds since 1970, and to and from ISO text. Both time
 * conversions go through a whole day count, so month lengths and leap years are handled by the two
 * civil-date helpers alone. The parser fills the fields, checks them with isValid, and makes the
 * round trip through seconds when a numeric zone offset has to be taken off. The formatting and
 * arithmetic methods do not check their fields themselves.
 */
#include "platform/device/DateTime.h"

#include <fmt/format.h>

namespace engine {

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian; H. Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // January and February count as months 10 and 11 of the previous year, which puts the leap day
    // at the year's end. For 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe = 135080,
    // and 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int* y, int* m, int* d) {
    z += 719468;
    // Division truncates toward zero, so negative values are shifted first to round down; doe then
    // stays within 0..146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing. On the last day of an era, 146096 - 100
    // + 4 - 1 = 145999, which gives year 399 and not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *y = static_cast<int>(yoe + era * 400 + (*m <= 2));
}

// Reads exactly `n` decimal digits at `pos`.
bool digits(std::string_view s, size_t pos, size_t n, int* out) {
    if (pos + n > s.size()) return false;
    int v = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    *out = v;
    return true;
}

}  // namespace

bool DateTime::isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DateTime::daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

bool DateTime::isValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

std::string DateTime::toIso() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute,
                       second);
}

std::string DateTime::dateText() const {
    return fmt::format("{:04}-{:02}-{:02}", year, month, day);
}

int DateTime::dayOfYear() const {
    return static_cast<int>(daysFromCivil(year, month, day) - daysFromCivil(year, 1, 1)) + 1;
}

int64_t DateTime::toUnixSeconds() const {
    return daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::fromUnixSeconds(int64_t seconds) {
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Times before 1970 leave a negative remainder. For -1, days 0 and rest -1 become days -1 and
    // rest 86399, which is 1969-12-31T23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    DateTime t;
    civilFromDays(days, &t.year, &t.month, &t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::optional<DateTime> DateTime::parseIso(std::string_view s) {
    DateTime t;
    // The length test must come before s[4] and s[7] are read.
    if (!digits(s, 0, 4, &t.year) || s.size() < 10 || s[4] != '-' || !digits(s, 5, 2, &t.month) ||
        s[7] != '-' || !digits(s, 8, 2, &t.day)) {
        return std::nullopt;
    }
    size_t pos = 10;
    if (pos < s.size()) {
        if (s[pos] != 'T' && s[pos] != 't' && s[pos] != ' ') return std::nullopt;
        if (!digits(s, pos + 1, 2, &t.hour) || pos + 3 >= s.size() || s[pos + 3] != ':' ||
            !digits(s, pos + 4, 2, &t.minute) || pos + 6 >= s.size() || s[pos + 6] != ':' ||
            !digits(s, pos + 7, 2, &t.second)) {
            return std::nullopt;
        }
        pos += 9;
        if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
            size_t end = pos + 1;
            while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
            if (end == pos + 1) return std::nullopt;
            pos = end;
        }
    }
    // Must run before the offset is applied: the day arithmetic would silently roll 30 February
    // into March.
    if (!t.isValid()) return std::nullopt;
    if (pos == s.size()) return t;
    if ((s[pos] == 'Z' || s[pos] == 'z') && pos + 1 == s.size()) return t;
    if ((s[pos] == '+' || s[pos] == '-') && pos + 6 == s.size() && s[pos + 3] == ':') {
        int oh = 0, om = 0;
        if (!digits(s, pos + 1, 2, &oh) || !digits(s, pos + 4, 2, &om) || oh > 23 || om > 59) {
            return std::nullopt;
        }
        // Local time is ahead of UTC for '+', so the offset is subtracted:
        // 2024-01-01T00:30:00+02:00 becomes 2023-12-31T22:30:00.
        const int offset = (oh * 3600 + om * 60) * (s[pos] == '+' ? 1 : -1);
        const DateTime utc = fromUnixSeconds(t.toUnixSeconds() - offset);
        // The shift can leave the year range, as with 0001-01-01T00:00:00+01:00.
        if (!utc.isValid()) return std::nullopt;
        return utc;
    }
    return std::nullopt;
}

}  // namespace engine
