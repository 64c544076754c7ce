#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nf {

class Log;

/// Services of the device the game runs on: its language, its browser and its clock.
class Device {
public:
    /// The user's first preferred language as a lower-case two-letter code, or empty when the
    /// system states no preference.
    static std::string SystemLanguage();
    /// The two-letter language code of one locale name ("en", "pt_BR", "ru-RU.UTF-8"), or empty
    /// for none ("", "C", "POSIX") or one that is not a two-letter code.
    static std::string LanguageOfLocale(std::string_view locale);
    /// Opens an http or https address in the browser; refuses (with a logged error) anything else.
    static bool OpenUrl(Log& log, const std::string& url);
    /// True for an http:// or https:// address with a host and no spaces or control characters.
    static bool IsOpenableUrl(std::string_view url);
    /// The local wall clock in 100-nanosecond ticks since 1 January of the year 1.
    static int64_t LocalWallClockTicks();
    /// The UTC wall clock in 100-nanosecond ticks since 1 January of the year 1.
    static int64_t UtcWallClockTicks();
    /// The ticks of a moment given in seconds since 1 January 1970.
    static int64_t TicksFromUnixSeconds(int64_t seconds);
};

}  // namespace nf
