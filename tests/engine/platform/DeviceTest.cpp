/*
 * Checks helpers that stand between the program and the system: which addresses may be opened,
 * wall-clock ticks, and the language taken from a locale name. Address, tick conversion and
 * locale-name checks are plain input and output. The time zone and system language tests set
 * environment variables through scoped guards, so there the order of guards and calls matters.
 */
#include "engine/platform/Device.h"

#include "engine/platform/Log.h"
#include "engine/platform/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>

namespace nf {
namespace {

struct UrlCase {
    std::string url;
    bool openable;
};

class OpenableUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenableUrlTest, OnlyWebAddressesWithoutControlCharactersOpen) {
    EXPECT_EQ(Device::IsOpenableUrl(GetParam().url), GetParam().openable) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenableUrlTest,
    ::testing::Values(
        UrlCase{"http://example.org", true},
        UrlCase{"https://example.org/privacy?lang=ru#top", true},
        UrlCase{"HTTPS://Example.org/", true}, UrlCase{"hTtP://x", true},
        UrlCase{"https://example.org/\xD0\xBF\xD1\x83\xD1\x82\xD1\x8C", true}, UrlCase{"", false},
        UrlCase{"http://", false}, UrlCase{"https://", false}, UrlCase{"http:///etc/passwd", false},
        UrlCase{"http:example.org", false}, UrlCase{"http:/example.org", false},
        UrlCase{"ftp://example.org", false}, UrlCase{"file:///etc/passwd", false},
        UrlCase{"javascript:alert(1)", false}, UrlCase{"mailto:someone@example.org", false},
        UrlCase{"httpx://example.org", false}, UrlCase{" https://example.org", false},
        UrlCase{"https://example.org/a b", false}, UrlCase{"https://example.org\n--flag", false},
        UrlCase{"https://example.org/\t", false}, UrlCase{"https://example.org/\x7f", false},
        UrlCase{std::string("https://example.org\0.evil", 25), false}));

TEST(DeviceTest, ARefusedAddressIsLoggedAndNothingOpens) {
    Log log;
    auto capture = std::make_shared<CaptureLogSink>();
    log.AddSink(capture);
    EXPECT_FALSE(Device::OpenUrl(log, "file:///etc/passwd\n"));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "file:///etc/passwd\\x0a"));
}

TEST(DeviceTest, TicksCountFromTheFirstOfJanuaryOfTheYearOne) {
    // 1970 began 62135596800 seconds after the start of the year one, and a second is 10000000
    // ticks; this is their product.
    EXPECT_EQ(Device::TicksFromUnixSeconds(0), 621355968000000000);
    EXPECT_EQ(Device::TicksFromUnixSeconds(946684800), 630822816000000000);  // 2000-01-01
    EXPECT_EQ(Device::TicksFromUnixSeconds(-62135596800), 0);                // 0001-01-01
    EXPECT_EQ(Device::TicksFromUnixSeconds(1) - Device::TicksFromUnixSeconds(0), 10000000);
}

TEST(DeviceTest, LocalTicksAreUtcTicksShiftedByTheZoneOffset) {
    const int64_t threeHours = 3LL * 3600 * 10000000;
    int64_t utc = 0;
    int64_t local = 0;
    {
        // A fixed zone three hours east of UTC, with no daylight saving to cross.
        test::ScopedEnv zone("TZ", "XYZ-3");
        ::tzset();
        // Read only after tzset, which makes the C library take up the new TZ. In the POSIX form
        // the sign is reversed, so XYZ-3 is ahead of UTC.
        utc = Device::UtcWallClockTicks();
        local = Device::LocalWallClockTicks();
    }
    ::tzset();
    // The clocks are read one after the other, hence a second of slack here. The next check allows
    // two, as std::time drops the fraction; rounding UTC ticks of this size to a double costs at
    // most 64 ticks.
    EXPECT_NEAR(static_cast<double>(local - utc), static_cast<double>(threeHours), 1e7);
    EXPECT_NEAR(static_cast<double>(utc),
                static_cast<double>(Device::TicksFromUnixSeconds(std::time(nullptr))), 2e7);
}

// Whatever follows _, -, . or @ is dropped, and the rest must be exactly two letters. C has one,
// POSIX has five and e1 holds a digit, so they give an empty language.
TEST(DeviceTest, LocaleNamesGiveTheirTwoLetterLanguage) {
    EXPECT_EQ(Device::LanguageOfLocale("en"), "en");
    EXPECT_EQ(Device::LanguageOfLocale("RU"), "ru");
    EXPECT_EQ(Device::LanguageOfLocale("pt_BR"), "pt");
    EXPECT_EQ(Device::LanguageOfLocale("ru-RU.UTF-8"), "ru");
    EXPECT_EQ(Device::LanguageOfLocale("de.UTF-8"), "de");
    EXPECT_EQ(Device::LanguageOfLocale("sr@latin"), "sr");
    EXPECT_EQ(Device::LanguageOfLocale(""), "");
    EXPECT_EQ(Device::LanguageOfLocale("C"), "");
    EXPECT_EQ(Device::LanguageOfLocale("C.UTF-8"), "");
    EXPECT_EQ(Device::LanguageOfLocale("POSIX"), "");
    EXPECT_EQ(Device::LanguageOfLocale("e1"), "");
}

TEST(DeviceTest, SystemLanguageFollowsTheLocaleEnvironment) {
    // On Linux the preferred locales come from LANG, then LANGUAGE.
    test::ScopedEnv language("LANGUAGE", nullptr);
    {
        test::ScopedEnv lang("LANG", "ru_RU.UTF-8");
        EXPECT_EQ(Device::SystemLanguage(), "ru");
    }
    {
        test::ScopedEnv lang("LANG", "C");
        EXPECT_EQ(Device::SystemLanguage(), "");
    }
    {
        test::ScopedEnv lang("LANG", nullptr);
        EXPECT_EQ(Device::SystemLanguage(), "");
    }
}

}  // namespace
}  // namespace nf
