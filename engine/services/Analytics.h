#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldService.h"

namespace nf {

class DataFolder;
class Log;

/// A client of an analytics service: what the game sends it, nothing more.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    /// Sets the client up; called once, before the first event is worth sending.
    virtual void Initialize() = 0;
    /// Sends a design event: a named counter with a colon-separated id ("Shop:ShopOpened_3").
    virtual void DesignEvent(const std::string& id) = 0;
};

/// One design event as the outbox keeps it.
struct OutboxEvent {
    std::string time;  ///< UTC, ISO 8601 with milliseconds ("2026-12-23T12:57:52.120Z")
    std::string id;    ///< the event id
};

/// The local analytics client: every design event becomes one JSON line {"time", "id"} at the
/// end of an outbox file in the data folder, appended so that a crash cannot tear the file. A
/// sender that later empties the outbox over the network plugs in beside it.
class OutboxAnalytics final : public AnalyticsClient {
public:
    /// The outbox's file name in the data folder.
    static constexpr const char* kOutboxFile = "analytics_outbox.jsonl";

    OutboxAnalytics(DataFolder& folder, Log& log);
    void Initialize() override;
    void DesignEvent(const std::string& id) override;

    /// Every whole event in the outbox, oldest first; lines that are not events are skipped
    /// with a logged warning, a torn last line silently.
    static std::vector<OutboxEvent> Read(DataFolder& folder, Log& log);

private:
    DataFolder& folder_;
    Log& log_;
};

/// The world's analytics service. Its client is the local outbox unless another one is
/// plugged in. Sending is fire and forget: the game never waits for, or checks, the service.
class Analytics final : public WorldService {
public:
    explicit Analytics(World& world);
    ~Analytics() override;

    /// Initialises the client; a second call does nothing.
    void Initialize();
    /// True once Initialize ran.
    bool Initialized() const { return initialized_; }
    /// Sends a design event. One sent before Initialize still goes out (it is not lost), with a
    /// warning the first time.
    void DesignEvent(const std::string& id);
    /// Replaces the client; the new one is initialised at once if the service already was.
    void UseClient(std::unique_ptr<AnalyticsClient> client);

private:
    std::unique_ptr<AnalyticsClient> client_;
    bool initialized_ = false;
    bool warnedEarly_ = false;
};

}  // namespace nf
