/*
 * Plays the part of a store: it shows a purchase dialog and turns the player's choice into a
 * result. Purchase opens the dialog, Confirm or Cancel queues the answer and closes it, and Tick
 * hands over the answers whose time has come. Only one dialog exists at a time, and asked_ and
 * askedProduct_ describe the purchase it shows. Due times and Tick both use the world's real time.
 */
#include "engine/services/StoreSimulator.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/services/SimulatorParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace nf {

namespace {

// The dialog's look: the advertising simulator's dark card and ember frame, so it reads as the
// system's and not the game's.
constexpr Color kShade{0.02f, 0.02f, 0.03f, 0.9f};
constexpr Color kCard{0.11f, 0.09f, 0.13f, 1};
constexpr Color kFrame{1.0f, 0.478f, 0.165f, 1};
constexpr Color kText{0.957f, 0.914f, 0.875f, 1};
constexpr Color kDim{0.6f, 0.55f, 0.52f, 1};
constexpr Color kDark{0.11f, 0.043f, 0.02f, 1};
constexpr Color kQuiet{0.25f, 0.22f, 0.27f, 1};

struct Words {
    const char* heading;
    const char* confirm;
    const char* cancel;
};

// Any language but "ru" falls back to English. The dialog reads the words while it is built, so a
// later language change leaves an open one as it is.
const Words& WordsFor(const std::string& language) {
    static const Words english{"Test purchase", "Confirm", "Cancel"};
    static const Words russian{"Тестовая покупка", "Подтвердить", "Отмена"};
    return language == "ru" ? russian : english;
}

}  // namespace

// Each setting passes its current value as the fallback, so a missing section or key keeps the
// default. The delay must lie within 0 to 600 seconds and the failure rate within 0 to 1.
StoreSimulator::StoreSimulator(World& world) : world_(world), random_(world.MakeClockRandom()) {
    const Json& settings = world.GetAssets().Settings();
    const auto section = settings.find("storeSimulator");
    if (section != settings.end() && section->is_object()) {
        Log& log = world.GetLog();
        settings_.delaySeconds = SimulatorSetting(*section, "storeSimulator", "delaySeconds",
                                                  settings_.delaySeconds, 0, 600, log);
        settings_.failureRate = SimulatorSetting(*section, "storeSimulator", "failureRate",
                                                 settings_.failureRate, 0, 1, log);
    }
}

StoreSimulator::~StoreSimulator() = default;

double StoreSimulator::Now() const {
    return world_.GetTime().RealTime();
}

void StoreSimulator::Purchase(std::uint64_t order, const Product& product) {
    if (dialog_) {
        // One dialog at a time, as a phone's store does.
        pending_.push_back(
            {{order, product.id, PurchaseOutcome::Failed, "another purchase is on screen"}, Now()});
        return;
    }
    // The product id is copied because the answer comes after this call, when the caller's product
    // may be gone. The refusal above builds its result from its own arguments, so it leaves the
    // purchase on screen untouched.
    asked_ = order;
    askedProduct_ = product.id;
    world_.GetLog().Info("Store simulator: asking to buy {0} for {1}", product.id, product.price);
    BuildDialog(product);
}

// Takes the order and product from the dialog's purchase, so it must run before another Purchase
// replaces them. Here the result only joins the queue; Tick delivers it.
void StoreSimulator::Answer(PurchaseOutcome outcome, double due, std::string reason) {
    pending_.push_back({{asked_, askedProduct_, outcome, std::move(reason)}, due});
}

bool StoreSimulator::Confirm() {
    if (!dialog_) return false;
    // The rate becomes a threshold out of 10000: 0.25 gives 2500, and a draw below that fails. The
    // cast drops finer steps, so 0.00005 gives 0 and no failures.
    const bool fails = random_.Next(10000) < static_cast<int>(settings_.failureRate * 10000);
    // The outcome is settled now and only its delivery waits: with a delay of 2 seconds, a
    // confirmation at 10.0 is due at 12.0.
    Answer(fails ? PurchaseOutcome::Failed : PurchaseOutcome::Confirmed,
           Now() + settings_.delaySeconds, fails ? "the payment was declined" : "");
    CloseDialog();
    return true;
}

bool StoreSimulator::Cancel() {
    if (!dialog_) return false;
    // A cancellation skips the delay and is ready for the next Tick.
    Answer(PurchaseOutcome::Cancelled, Now());
    CloseDialog();
    return true;
}

std::vector<PurchaseResult> StoreSimulator::Tick() {
    const double now = Now();
    std::vector<PurchaseResult> due;
    std::erase_if(pending_, [&](Pending& pending) {
        // An answer due exactly now goes out; one due at 12.0 stays queued at 11.9 and leaves at
        // 12.0.
        if (pending.due > now) return false;
        due.push_back(std::move(pending.result));
        return true;
    });
    return due;
}

// The back button is unregistered while its object is still at hand, before the dialog is
// destroyed. Clearing dialog_ lets Purchase open another, and makes a second Confirm or Cancel
// return false, so one dialog gives one answer.
void StoreSimulator::CloseDialog() {
    if (cancelButton_) {
        if (auto button = cancelButton_->GetComponent<Button>()) {
            world_.Service<UiSystem>().RemoveBackButton(*button);
        }
    }
    if (dialog_) world_.Destroy(*dialog_);
    dialog_ = {};
    cancelButton_ = {};
}

void StoreSimulator::BuildDialog(const Product& product) {
    World& world = world_;
    const Words& words = WordsFor(language_);
    dialog_ = world.CreateObject(kDialogName);
    // A shown purchase gets its result only through Confirm or Cancel, so a dialog lost to a scene
    // load would leave its order open.
    world.KeepAcrossLoads(*dialog_);
    dialog_->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    dialog_->AddComponent<UiRect>()->Fill();
    dialog_->AddComponent<UiImage>()->color = kShade;  // swallows every tap beneath it

    const Ref<SceneObject> frame = world.CreateObject("StoreSimulatorFrame", dialog_);
    frame->AddComponent<UiRect>()->Pin({0.5f, 0.5f}, {880, 760});
    frame->AddComponent<UiImage>()->color = kFrame;
    frame->GetComponent<UiImage>()->cornerRadius = 36;
    const Ref<SceneObject> card = world.CreateObject("StoreSimulatorCard", frame);
    card->AddComponent<UiRect>()->Fill(10);
    card->AddComponent<UiImage>()->color = kCard;
    card->GetComponent<UiImage>()->cornerRadius = 28;

    const Ref<SceneObject> heading = world.CreateObject("StoreSimulatorHeading", card);
    heading->AddComponent<UiRect>()->Pin({0.5f, 0}, {780, 80}, {0, 90});
    AddSimulatorText(heading, words.heading, 40, kDim, false);
    const Ref<SceneObject> title = world.CreateObject(kTitleName, card);
    title->AddComponent<UiRect>()->Pin({0.5f, 0}, {780, 200}, {0, 240});
    AddSimulatorText(title, product.title, 60, kText, true);
    const Ref<SceneObject> price = world.CreateObject(kPriceName, card);
    price->AddComponent<UiRect>()->Pin({0.5f, 0}, {780, 100}, {0, 400});
    AddSimulatorText(price, product.price, 72, kFrame, true);

    // Both buttons hang from the card's lower edge, and x sets them apart: 200 and -200 are 400
    // between centres, which at a width of 380 leaves a gap of 20.
    const auto button = [&](const char* name, const char* caption, Color fill, Color ink, float x) {
        const Ref<SceneObject> object = world.CreateObject(name, card);
        object->AddComponent<UiRect>()->Pin({0.5f, 1}, {380, 140}, {x, -110});
        object->AddComponent<UiImage>()->color = fill;
        object->GetComponent<UiImage>()->cornerRadius = 24;
        const Ref<SceneObject> label = world.CreateObject("Label", object);
        label->AddComponent<UiRect>()->Fill(12);
        AddSimulatorText(label, caption, 40, ink, true);
        return object->AddComponent<Button>();
    };
    // The dialog outlives a simulator that another store replaced: its buttons ask a weak one.
    button(kConfirmName, words.confirm, kFrame, kDark, 200)
        ->Clicked()
        .Add([weak = weak_from_this()] {
            if (const auto simulator = weak.lock()) simulator->Confirm();
        });
    const Ref<Button> cancel = button(kCancelName, words.cancel, kQuiet, kText, -200);
    // The weak pointer works only while a shared_ptr owns the simulator, as Purchases arranges.
    // Once that is gone, a click does nothing.
    cancel->Clicked().Add([weak = weak_from_this()] {
        if (const auto simulator = weak.lock()) simulator->Cancel();
    });
    // Kept so that CloseDialog can find this button again and undo the registration below.
    cancelButton_ = Ref<SceneObject>(cancel->Owner());
    world.Service<UiSystem>().AddBackButton(*cancel);
}

}  // namespace nf
