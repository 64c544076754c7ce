/*
 * Answers questions about the system through SDL and the C and C++ clocks, keeping no state
 * between calls. An address passes the scheme, host and character checks before SDL gets it, and a
 * refused one is logged with its control characters escaped. Both clock readings split the time
 * into whole seconds and leftover ticks, shift the seconds to the year 1 epoch and add the ticks
 * back.
 */
#include "engine/platform/Device.h"

#include "engine/platform/Log.h"

#include <SDL_locale.h>
#include <SDL_misc.h>
#include <SDL_stdinc.h>

#include <cctype>
#include <chrono>
#include <ctime>

namespace nf {

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
// Ticks from 1 January of the year 1 to 1 January 1970.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The wall clock split into whole Unix seconds and the ticks within the second.
struct WallClock {
    int64_t seconds;
    int64_t ticks;
};

WallClock Now() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    const int64_t ticks =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return {ticks / kTicksPerSecond, ticks % kTicksPerSecond};
}

// Refused addresses come from outside; control characters must not reach the log file raw.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes would be negative and pass for control characters
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x20 || byte == 0x7f ? fmt::format("\\x{:02x}", byte) : std::string(1, c);
    }
    return out;
}

}  // namespace

std::string Device::SystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    std::string language = locales[0].language ? LanguageOfLocale(locales[0].language) : "";
    // The code was copied into its own string above, so the list can go.
    SDL_free(locales);
    return language;
}

std::string Device::LanguageOfLocale(std::string_view locale) {
    // "pt_BR" is cut at index 2 to "pt"; without a separator the whole name is kept, so "POSIX"
    // fails the length check.
    const size_t end = locale.find_first_of("_-.@");
    const std::string_view primary = locale.substr(0, end);
    if (primary.size() != 2) return {};
    std::string code;
    for (const char c : primary) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

bool Device::IsOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
        return false;
    }
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

bool Device::OpenUrl(Log& log, const std::string& url) {
    if (!IsOpenableUrl(url)) {
        log.Error("Device: refusing to open \"{0}\": only http and https addresses open",
                  Printable(url));
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        // The address can be logged raw here, as the check above ruled out control characters.
        log.Error("Device: cannot open {0}: {1}", url, SDL_GetError());
        return false;
    }
    return true;
}

int64_t Device::TicksFromUnixSeconds(int64_t seconds) {
    // One second after the Unix epoch gives 621355968010000000.
    return kUnixEpochTicks + seconds * kTicksPerSecond;
}

int64_t Device::UtcWallClockTicks() {
    const WallClock now = Now();
    return TicksFromUnixSeconds(now.seconds) + now.ticks;
}

int64_t Device::LocalWallClockTicks() {
    const WallClock now = Now();
    const auto seconds = static_cast<std::time_t>(now.seconds);
    std::tm local{};
    // The offset is in seconds east of UTC, daylight saving included: 7200 for UTC+2. If the
    // conversion fails, the result is UTC.
    const int64_t offset = localtime_r(&seconds, &local) ? local.tm_gmtoff : 0;
    return TicksFromUnixSeconds(now.seconds + offset) + now.ticks;
}

}  // namespace nf
