/*
 * Records the game's design events as lines of JSON in a local file, and reads them back. The
 * service forwards each event to its current client, which at first is the outbox writer.
 * Initialize should come first, but an early event is still forwarded. Writer and reader share the
 * "time" and "id" keys, so a change to one needs the other.
 */
#include "engine/services/Analytics.h"

#include <chrono>
#include <ctime>

#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Json.h"

namespace nf {

namespace {

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    // One millisecond count feeds both parts of the stamp, so they cannot disagree: 1700000000123
    // gives second 1700000000 and the fraction .123.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const auto seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    return fmt::format("{0:04d}-{1:02d}-{2:02d}T{3:02d}:{4:02d}:{5:02d}.{6:03d}Z",
                       utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                       utc.tm_sec, static_cast<int>(millis % 1000));
}

}  // namespace

OutboxAnalytics::OutboxAnalytics(DataFolder& folder, Log& log) : folder_(folder), log_(log) {}

void OutboxAnalytics::Initialize() {
    log_.Info("Analytics: design events go to the outbox {0}", folder_.PathOf(kOutboxFile));
}

void OutboxAnalytics::DesignEvent(const std::string& id) {
    // The compact dump escapes line breaks inside an id, so one event stays on one line.
    const Json line = {{"time", UtcNow()}, {"id", id}};
    // An id with broken UTF-8 is still recorded, its bad bytes replaced.
    folder_.AppendLine(kOutboxFile, line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::vector<OutboxEvent> OutboxAnalytics::Read(DataFolder& folder, Log& log) {
    std::vector<OutboxEvent> events;
    for (const std::string& text : folder.ReadLines(kOutboxFile)) {
        // With exceptions turned off, broken JSON yields a discarded value, which is not an object
        // and so falls into the skip below.
        const Json line = Json::parse(text, nullptr, false);
        const auto time = line.is_object() ? line.find("time") : line.end();
        const auto id = line.is_object() ? line.find("id") : line.end();
        if (time == line.end() || id == line.end() || !time->is_string() || !id->is_string()) {
            log.Warning("Analytics: skipping an outbox line that is not an event: {0}", text);
            continue;
        }
        events.push_back({time->get<std::string>(), id->get<std::string>()});
    }
    return events;
}

Analytics::Analytics(World& world)
    : WorldService(world),
      client_(std::make_unique<OutboxAnalytics>(world.GetDataFolder(), world.GetLog())) {}

Analytics::~Analytics() = default;

void Analytics::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    client_->Initialize();
}

void Analytics::DesignEvent(const std::string& id) {
    if (!initialized_ && !warnedEarly_) {
        warnedEarly_ = true;
        GetWorld().GetLog().Warning(
            "Analytics: \"{0}\" was sent before the service was initialised", id);
    }
    client_->DesignEvent(id);
}

void Analytics::UseClient(std::unique_ptr<AnalyticsClient> client) {
    if (!client) return;
    client_ = std::move(client);
    // A client plugged in before Initialize is set up by that later call instead.
    if (initialized_) client_->Initialize();
}

}  // namespace nf
