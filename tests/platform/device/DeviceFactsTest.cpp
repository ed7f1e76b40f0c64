// Parsing behind the desktop device's facts: locale → language, ISO 8601 dates, /proc/meminfo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "common/ScopedEnv.h"
#include "platform/device/DateTime.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/Language.h"

using engine::DateTime;
using engine::DesktopDevice;
using engine::Language;

namespace {

// Holds the conversions of Language, DateTime and DesktopDevice to literal expected results.
// Inputs are handed over as plain text or numbers, so a failing row points straight at the
// parsing. The environment locale test works on shared state instead: it changes LC_ALL,
// LC_MESSAGES and LANG for the whole process, checks the lookup after each step, and builds fresh
// desktop devices to see the same locale arrive as a language name. The memory test ends by asking
// the real machine.
TEST(Language, NamesKeepThePlatformOrder) {
    const auto& names = Language::names();
    ASSERT_EQ(names.size(), 43u);
    EXPECT_EQ(names[0], "Afrikaans");
    EXPECT_EQ(names[7], "Czech");
    EXPECT_EQ(names[10], "English");
    EXPECT_EQ(names[31], "SerboCroatian");
    EXPECT_EQ(names[39], "Vietnamese");
    EXPECT_EQ(names[40], "ChineseSimplified");
    EXPECT_EQ(names[41], "ChineseTraditional");
    EXPECT_EQ(names[42], "Unknown");
    // Each name must lead back to its own index. This also rules out duplicates, since two equal
    // names would get the same index and one of them would fail.
    for (int i = 0; i < Language::kCount; ++i) EXPECT_EQ(Language::indexOf(names[i]), i);
    EXPECT_EQ(Language::indexOf("Klingon"), Language::kUnknown);
    EXPECT_EQ(Language::indexOf("czech"), Language::kUnknown);  // exact names only
}

TEST(Language, FromLocale) {
    // The encoding after the dot, the modifier after the at sign and letter case do not change the
    // language, and a hyphen separates as well as an underscore. Chinese depends on what follows:
    // CN, SG and Hans give the simplified form, TW, HK and Hant the traditional one, and a bare zh
    // gives plain Chinese.
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"cs_CZ.UTF-8", "Czech"},
        {"en_US.UTF-8", "English"},
        {"en_GB", "English"},
        {"de_DE.ISO-8859-1@euro", "German"},
        {"pt_BR.utf8", "Portuguese"},
        {"zh_CN", "ChineseSimplified"},
        {"zh_SG.GB2312", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh-Hant-TW", "ChineseTraditional"},
        {"zh-Hans", "ChineseSimplified"},
        {"zh", "Chinese"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},
        {"hr_HR", "SerboCroatian"},
        {"iw_IL", "Hebrew"},
        {"he_IL.UTF-8", "Hebrew"},
        {"uk_UA", "Ukrainian"},
        {"EN_us", "English"},
        {"C", "Unknown"},
        {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
        {"xx_YY", "Unknown"},
        {"ga_IE", "Unknown"},  // Irish is not on the list
        {"_", "Unknown"},
        {".@", "Unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Language::fromLocale(c.locale), c.language) << "locale '" << c.locale << "'";
    }
}

TEST(Language, CanonicalNameAcceptsLooseSpellings) {
    EXPECT_EQ(Language::canonicalName("Czech"), "Czech");
    EXPECT_EQ(Language::canonicalName("czech"), "Czech");
    EXPECT_EQ(Language::canonicalName("Chinese Simplified"), "ChineseSimplified");
    EXPECT_EQ(Language::canonicalName("Serbo-Croatian"), "SerboCroatian");
    // Unknown is itself a name on the list, so it is found like the others. Text that matches no
    // name gives an empty optional instead, and so does text made of separators alone.
    EXPECT_EQ(Language::canonicalName("unknown"), "Unknown");
    EXPECT_EQ(Language::canonicalName("Klingon"), std::nullopt);
    EXPECT_EQ(Language::canonicalName(""), std::nullopt);
    EXPECT_EQ(Language::canonicalName(" - "), std::nullopt);
}

TEST(Language, EnvironmentLocaleFollowsPosixPrecedence) {
    testutil::ScopedEnv lang("LANG", "fr_FR.UTF-8");
    testutil::ScopedEnv messages("LC_MESSAGES", "cs_CZ.UTF-8");
    testutil::ScopedEnv all("LC_ALL", "");  // set but empty counts as unset
    EXPECT_EQ(Language::environmentLocale(), "cs_CZ.UTF-8");
    // The last argument allows overwriting. LC_ALL already exists as an empty string here, and
    // with 0 it would stay empty.
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Language::environmentLocale(), "ja_JP.UTF-8");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(Language::environmentLocale(), "fr_FR.UTF-8");
    // The device is built after the variables change, so the result does not depend on when a
    // device reads the locale.
    EXPECT_EQ(DesktopDevice().language(), "French");
    unsetenv("LANG");
    EXPECT_EQ(Language::environmentLocale(), "");
    EXPECT_EQ(DesktopDevice().language(), "Unknown");
}

TEST(DateTime, ParsesIsoForms) {
    // The result is in UTC, with fractions of a second dropped and a bare date read as midnight.
    // In the first offset row 00:30 at +01:00 is 23:30 on the day before, which is in 2023; in the
    // second 22:00 at -02:30 becomes 00:30 on the first day of 2024.
    const struct {
        const char* text;
        DateTime expected;
    } cases[] = {
        {"2024-03-01T10:20:30", {2024, 3, 1, 10, 20, 30}},
        {"2024-03-01T10:20:30Z", {2024, 3, 1, 10, 20, 30}},
        {"2024-03-01 10:20:30", {2024, 3, 1, 10, 20, 30}},
        {"2024-03-01T10:20:30.125Z", {2024, 3, 1, 10, 20, 30}},
        {"2024-03-01", {2024, 3, 1, 0, 0, 0}},
        {"2024-02-29T23:59:59", {2024, 2, 29, 23, 59, 59}},
        // An offset is applied, across a year boundary too.
        {"2024-01-01T00:30:00+01:00", {2023, 12, 31, 23, 30, 0}},
        {"2023-12-31T22:00:00-02:30", {2024, 1, 1, 0, 30, 0}},
    };
    for (const auto& c : cases) {
        const auto t = DateTime::parseIso(c.text);
        // Stops the test on a refused text, because the next line dereferences the optional.
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(*t, c.expected) << c.text << " read as " << t->toIso();
    }
}

TEST(DateTime, RefusesBadInput) {
    // Fields have fixed widths, days are checked against the month and leap year, and nothing may
    // follow a complete text. The offset needs its colon, and a bare date takes no zone. The 9999
    // row is refused although its fields are in range: adding two hours would carry it into the
    // year 10000.
    for (const char* text : {"",
                             "2024",
                             "2024-3-1",
                             "2024-03-01T",
                             "2024-03-01T10:20",
                             "2024-03-01T10:20:3",
                             "2024-13-01T00:00:00",
                             "2023-02-29T00:00:00",
                             "2024-04-31",
                             "2024-03-01T24:00:00",
                             "2024-03-01T10:60:00",
                             "2024-03-01T10:20:61",
                             "2024-03-01T10:20:30X",
                             "2024-03-01T10:20:30.",
                             "2024-03-01T10:20:30+0100",
                             "2024-03-01T10:20:30+25:00",
                             "0000-01-01",
                             "9999-12-31T23:00:00-02:00",
                             "abcd-ef-ghTij:kl:mn",
                             "2024-03-01Z",
                             "\xff\xfe",
                             "2024-03-01T10:20:30Z trailing",
                             "-2024-03-01"}) {
        EXPECT_EQ(DateTime::parseIso(text), std::nullopt) << "'" << text << "'";
    }
}

TEST(DateTime, TextFormsReadBackToTheSameInstant) {
    const DateTime t{2031, 7, 9, 4, 5, 6};
    EXPECT_EQ(t.toIso(), "2031-07-09T04:05:06");
    EXPECT_EQ(t.dateText(), "2031-07-09");
    EXPECT_EQ(DateTime::parseIso(t.toIso()), t);
    // The date text carries no time and reads back as midnight, so it can match t by date but not
    // as a whole.
    EXPECT_TRUE(DateTime::parseIso(t.dateText())->sameDate(t));
    EXPECT_FALSE(t.sameDate(DateTime{2031, 7, 10, 4, 5, 6}));
}

TEST(DateTime, DayOfYearAndUnixSeconds) {
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((DateTime{2023, 1, 1}).dayOfYear(), 1);
    EXPECT_EQ((DateTime{2023, 12, 31}).dayOfYear(), 365);
    EXPECT_EQ((DateTime{2024, 12, 31}).dayOfYear(), 366);
    // In a leap year this is 31 + 29 + 1 = 61; the line below loses one day to 28 + 31 + 1 = 60.
    EXPECT_EQ((DateTime{2024, 3, 1}).dayOfYear(), 61);
    EXPECT_EQ((DateTime{2100, 3, 1}).dayOfYear(), 60);  // 2100 is not a leap year

    EXPECT_EQ((DateTime{1970, 1, 1}).toUnixSeconds(), 0);
    EXPECT_EQ((DateTime{2000, 3, 1, 12, 0, 0}).toUnixSeconds(), 951912000);
    // The last value is the final second of 2099, beyond the range of a signed 32-bit count.
    for (int64_t s : {int64_t{0}, int64_t{951912000}, int64_t{-1}, int64_t{4102444799}}) {
        EXPECT_EQ(DateTime::fromUnixSeconds(s).toUnixSeconds(), s);
    }
    // Times before 1970 must round down to the earlier day: -1 is second 86399 of the day before,
    // not a negative second of 1970-01-01.
    EXPECT_EQ(DateTime::fromUnixSeconds(-1), (DateTime{1969, 12, 31, 23, 59, 59}));
}

TEST(Meminfo, ReadsMemTotal) {
    // Kilobytes are divided by 1024 and the rest is dropped: 16314320 / 1024 is about 15931.95,
    // which gives 15931.
    EXPECT_EQ(DesktopDevice::memoryMbFromMeminfo("MemTotal:       16314320 kB\nMemFree: 1 kB\n"),
              15931);
    EXPECT_EQ(DesktopDevice::memoryMbFromMeminfo("MemFree: 1 kB\nMemTotal: 1048576 kB"), 1024);
    EXPECT_EQ(DesktopDevice::memoryMbFromMeminfo(""), std::nullopt);
    EXPECT_EQ(DesktopDevice::memoryMbFromMeminfo("MemTotal: lots\n"), std::nullopt);
    EXPECT_EQ(DesktopDevice::memoryMbFromMeminfo("MemTotal: 12 MB\n"), std::nullopt);
    // A number too large to hold is capped at the largest 32-bit int instead of wrapping or being
    // refused.
    EXPECT_EQ(DesktopDevice::memoryMbFromMeminfo("MemTotal: 99999999999999999999999 kB\n"),
              0x7fffffff);
    EXPECT_GT(DesktopDevice::machineMemoryMb(), 0);
}

}  // namespace
