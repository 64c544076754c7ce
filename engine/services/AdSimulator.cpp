/*
 * Simulates interstitial advertisements with timers and an overlay built from UI objects. Loading
 * or showing an advert queues an event with a due time, and Tick later changes the state where
 * needed and invokes the advert's handlers. Showing also builds the overlay, whose button leads to
 * Close once the minimum time has passed. Tick must run regularly, or no event arrives and the
 * countdown stands still. The simulator must be owned by a shared_ptr, because adverts and the
 * button reach it through weak pointers.
 */
#include "engine/services/AdSimulator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/services/SimulatorParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace nf {

namespace {

// The cover's look: a dark card with an ember frame, unmistakably not part of the game.
constexpr Color kShade{0.02f, 0.02f, 0.03f, 0.96f};
constexpr Color kCard{0.11f, 0.09f, 0.13f, 1};
constexpr Color kFrame{1.0f, 0.478f, 0.165f, 1};
constexpr Color kText{0.957f, 0.914f, 0.875f, 1};
constexpr Color kDim{0.6f, 0.55f, 0.52f, 1};

Ref<SceneObject> Part(World& world, const char* name, const Ref<SceneObject>& parent) {
    return world.CreateObject(name, parent);
}

}  // namespace

// The simulator's advertisement object: it keeps only its state, and asks the simulator (while
// that still exists) for everything else.
class AdSimulator::Advert final : public Interstitial, public std::enable_shared_from_this<Advert> {
public:
    // The usual round is Empty, Loading, Loaded, Showing and Empty again; a failed load returns to
    // Empty. Loading again while Loaded is accepted and goes back to Loading.
    enum class State { Empty, Loading, Loaded, Showing };

    Advert(std::weak_ptr<AdSimulator> simulator, std::string unitId)
        : Interstitial(std::move(unitId)), simulator_(std::move(simulator)) {}

    void LoadAd(const AdRequest& request) override {
        if (const auto simulator = simulator_.lock()) simulator->Load(*this, request);
    }
    bool IsLoaded() const override { return state == State::Loaded; }
    void Show() override {
        if (const auto simulator = simulator_.lock()) simulator->Show(*this);
    }

    State state = State::Empty;

private:
    // Weak, so an advert the game keeps does not hold the simulator alive; once that is gone,
    // LoadAd and Show do nothing.
    std::weak_ptr<AdSimulator> simulator_;
};

AdSimulator::AdSimulator(World& world) : world_(world), random_(world.MakeClockRandom()) {
    const Json& settings = world.GetAssets().Settings();
    const auto section = settings.find("adSimulator");
    // A missing section, or one that is not an object, leaves the default settings.
    if (section != settings.end() && section->is_object()) {
        Log& log = world.GetLog();
        settings_.loadSeconds = SimulatorSetting(*section, "adSimulator", "loadSeconds",
                                                 settings_.loadSeconds, 0, 600, log);
        settings_.failureRate = SimulatorSetting(*section, "adSimulator", "failureRate",
                                                 settings_.failureRate, 0, 1, log);
        settings_.showSeconds = SimulatorSetting(*section, "adSimulator", "showSeconds",
                                                 settings_.showSeconds, 0, 600, log);
    }
}

AdSimulator::~AdSimulator() = default;

void AdSimulator::Initialize(const std::string& applicationId) {
    // Load reads this at the moment of the call, so a load made earlier still fails even if
    // initialisation follows before it is due.
    initialized_ = true;
    applicationId_ = applicationId;
    world_.GetLog().Info("Ads simulator: initialised for the application \"{0}\"", applicationId);
}

std::shared_ptr<Interstitial> AdSimulator::CreateInterstitial(const std::string& unitId) {
    // Adverts must be shared too: Queue and Show take weak pointers from them.
    return std::make_shared<Advert>(weak_from_this(), unitId);
}

double AdSimulator::Now() const {
    // Real time, so loads and the countdown go on while the game is paused.
    return world_.GetTime().RealTime();
}

void AdSimulator::Queue(Advert& advert, double due, EventKind kind, std::string reason) {
    pending_.push_back({advert.weak_from_this(), due, kind, std::move(reason)});
}

void AdSimulator::Load(Advert& advert, const AdRequest& request) {
    // Recorded before the busy check, so an ignored load is listed as well.
    loads_.push_back({advert.UnitId(), request});
    if (advert.state == Advert::State::Loading || advert.state == Advert::State::Showing) {
        world_.GetLog().Warning("Ads simulator: {0} is busy; the load is ignored", advert.UnitId());
        return;
    }
    advert.state = Advert::State::Loading;
    const double due = Now() + settings_.loadSeconds;
    if (!initialized_) {
        // Failures are delivered after the same delay as successes, through the handler and not
        // from within this call.
        Queue(advert, due, EventKind::Failed, "the network was not initialised");
    } else if (random_.Next(10000) < static_cast<int>(settings_.failureRate * 10000)) {
        Queue(advert, due, EventKind::Failed, "no fill");
    } else {
        Queue(advert, due, EventKind::Loaded);
    }
}

void AdSimulator::Show(Advert& advert) {
    if (advert.state != Advert::State::Loaded) {
        world_.GetLog().Warning("Ads simulator: {0} has no loaded advertisement to show",
                                advert.UnitId());
        return;
    }
    // One overlay at a time. The refused advert is not queued: it stays Loaded and needs another
    // call to Show.
    if (overlay_) {
        world_.GetLog().Warning("Ads simulator: another advertisement is on screen; {0} waits",
                                advert.UnitId());
        return;
    }
    advert.state = Advert::State::Showing;
    shown_ = advert.weak_from_this();
    closableAt_ = Now() + settings_.showSeconds;
    BuildOverlay(advert.UnitId());
    // Due at once but delivered by a later Tick, so the handler does not run inside the caller's
    // Show.
    Queue(advert, Now(), EventKind::Opening);
}

void AdSimulator::Close() {
    // Checked here as well as by hiding the button, so an early call has no effect.
    if (!overlay_ || Now() < closableAt_) return;
    world_.Destroy(*overlay_);
    overlay_ = {};
    // If the game has released the advert meanwhile, the overlay still goes away, but no Closed
    // event is queued.
    if (const auto advert = shown_.lock()) {
        // A shown advertisement is used up; the next one needs a load of its own.
        advert->state = Advert::State::Empty;
        Queue(*advert, Now(), EventKind::Closed);
    }
    shown_.reset();
}

void AdSimulator::Tick() {
    const double now = Now();
    if (overlay_ && countdown_ && closeButton_) {
        const double left = closableAt_ - now;
        const bool closable = left <= 0;
        // Rounded up, so 2.3 seconds left reads 3 and the last second reads 1, never 0.
        countdown_->text = closable ? "" : std::to_string(static_cast<int>(std::ceil(left)));
        // The label's parent is the round badge, so hiding it removes the background along with
        // the number.
        if (const Ref<SceneObject> countdown = countdown_->Owner().Parent()) {
            countdown->SetActive(!closable);
        }
        closeButton_->SetActive(closable);
    }
    // Handlers may load, show or release adverts: deliver from a list of their own.
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& event) {
        if (event.due > now) return false;
        due.push_back(std::move(event));
        return true;
    });
    // An event queued by a handler joins pending_ and waits for a later Tick even when already
    // due, so a handler that reloads after each failure cannot loop here.
    for (const Pending& event : due) {
        // This reference keeps the advert alive while its handler runs, even if the handler drops
        // the game's last one.
        const std::shared_ptr<Advert> advert = event.advert.lock();
        if (!advert) continue;  // released: its events go with it
        switch (event.kind) {
            case EventKind::Loaded:
                // Set before the handler runs, so that it may call Show right away.
                advert->state = Advert::State::Loaded;
                advert->OnAdLoaded.Invoke();
                break;
            case EventKind::Failed:
                // Empty before the handler runs, so a new load from inside it is not refused as
                // busy.
                advert->state = Advert::State::Empty;
                advert->OnAdFailedToLoad.Invoke(event.reason);
                break;
            // Opening and Closed leave the state alone: Show and Close have set it already, and a
            // new load may have begun since.
            case EventKind::Opening:
                advert->OnAdOpening.Invoke();
                break;
            case EventKind::Closed:
                advert->OnAdClosed.Invoke();
                break;
        }
    }
}

void AdSimulator::BuildOverlay(const std::string& unitId) {
    World& world = world_;
    overlay_ = world.CreateObject(kOverlayName);
    // Keeps the overlay through a scene load, so it stays in step with shown_ and closableAt_.
    world.KeepAcrossLoads(*overlay_);
    overlay_->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    overlay_->AddComponent<UiRect>()->Fill();
    overlay_->AddComponent<UiImage>()->color = kShade;  // swallows every tap beneath it

    const Ref<SceneObject> frame = Part(world, "AdSimulatorFrame", overlay_);
    frame->AddComponent<UiRect>()->Pin({0.5f, 0.5f}, {880, 1380});
    frame->AddComponent<UiImage>()->color = kFrame;
    frame->GetComponent<UiImage>()->cornerRadius = 36;
    const Ref<SceneObject> card = Part(world, "AdSimulatorCard", frame);
    card->AddComponent<UiRect>()->Fill(10);
    card->AddComponent<UiImage>()->color = kCard;
    card->GetComponent<UiImage>()->cornerRadius = 28;

    const Ref<SceneObject> mark = Part(world, "AdSimulatorMark", card);
    mark->AddComponent<UiRect>()->Pin({0.5f, 0.4f}, {700, 360});
    AddSimulatorText(mark, "AD", 300, kFrame, true);
    const Ref<SceneObject> unit = Part(world, "AdSimulatorUnit", card);
    unit->AddComponent<UiRect>()->Pin({0.5f, 0.75f}, {760, 200});
    AddSimulatorText(unit, unitId, 36, kDim, false);

    // The countdown and the close button share the top-right corner: one gives way to the other.
    const Ref<SceneObject> countdown = Part(world, kCountdownName, overlay_);
    countdown->AddComponent<UiRect>()->Pin({1, 0}, {150, 150}, {-110, 110});
    countdown->AddComponent<UiImage>()->color = kCard;
    // Half of the 150 side, which makes the square a circle; the close button does the same.
    countdown->GetComponent<UiImage>()->cornerRadius = 75;
    const Ref<SceneObject> seconds = Part(world, "Seconds", countdown);
    seconds->AddComponent<UiRect>()->Fill();
    countdown_ = seconds->AddComponent<Label>();
    countdown_->fontSize = 64;
    countdown_->color = kText;
    countdown_->bold = true;
    // Filled in now so the number is right before the first Tick: 2.5 seconds starts at 3, and a
    // negative setting counts as 0.
    countdown_->text =
        std::to_string(static_cast<int>(std::ceil(std::max(0.0f, settings_.showSeconds))));

    closeButton_ = Part(world, kCloseName, overlay_);
    closeButton_->AddComponent<UiRect>()->Pin({1, 0}, {150, 150}, {-110, 110});
    closeButton_->AddComponent<UiImage>()->color = kFrame;
    closeButton_->GetComponent<UiImage>()->cornerRadius = 75;
    // The handler holds a weak pointer, so the button does not keep the simulator alive and a
    // click after its end does nothing.
    closeButton_->AddComponent<Button>()->Clicked().Add([weak = weak_from_this()] {
        if (const auto simulator = weak.lock()) simulator->Close();
    });
    const Ref<SceneObject> cross = Part(world, "Label", closeButton_);
    cross->AddComponent<UiRect>()->Fill();
    AddSimulatorText(cross, "\u00d7", 96, kText, true);
    // The same choice Tick makes, taken here for the time before it runs: with showSeconds at 0
    // the close button is there from the start.
    const bool closable = settings_.showSeconds <= 0;
    countdown->SetActive(!closable);
    closeButton_->SetActive(closable);
}

}  // namespace nf
