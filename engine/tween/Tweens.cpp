/*
 * Plays tweens by working out each property's value from the elapsed time, not by adding small
 * changes to it. Play records the start values and queues the animation; LateFrame has Advance
 * turn elapsed time into a position within the cycle, and Show writes the values for that
 * position. Kill and KillAll just set the done flag, and LateFrame erases flagged entries after
 * its loop.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace nf {

namespace {

// Needs a live target that is not a pause; Play checks both first. The x axis stands for the whole
// scale, so a non-uniform scale becomes uniform at the first write.
float Read(const TweenStep& step) {
    const Transform& transform = step.target->GetTransform();
    return step.property == TweenProperty::PositionY ? transform.Position().y
                                                     : transform.LocalScale().x;
}

void Write(const TweenStep& step, float value) {
    Transform& transform = step.target->GetTransform();
    if (step.property == TweenProperty::PositionY) {
        Vec3 position = transform.Position();
        position.y = value;
        transform.SetPosition(position);
    } else {
        transform.SetLocalScale({value, value, value});
    }
}

bool SameChannel(const TweenStep& a, const TweenStep& b) {
    return a.property == b.property && a.target == b.target;
}

}  // namespace

TweenHandle Tweens::Play(const Tween& tween) {
    Playing playing{nextId_++, tween, {}, {}, 0, GetWorld().GetTime().FrameCount()};
    const auto& steps = playing.tween.Steps();
    playing.from.resize(steps.size());
    // No eased progress equals -1, so the first Show writes the animated steps even where their
    // progress is 0.
    playing.progress.assign(steps.size(), -1.0f);
    // A step starts where the previous step of the same property left it, so the start values
    // of a whole sequence are known before it plays (a yo-yo needs them on its way back).
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].property == TweenProperty::Pause) continue;
        if (!steps[i].target) return {};
        playing.from[i] = Read(steps[i]);
        // Searches backwards for the nearest earlier step on the same channel: with y at 0 and
        // moves to 5 and then 8, the second starts from 5.
        for (std::size_t j = i; j-- > 0;) {
            if (SameChannel(steps[j], steps[i])) {
                playing.from[i] = steps[j].to;
                break;
            }
        }
    }
    const TweenHandle handle{playing.id};
    playing_.push_back(std::move(playing));
    return handle;
}

TweenHandle Tweens::MoveY(SceneObject& object, float y, float seconds, Ease ease) {
    return Play(Tween::MoveY(object, y, seconds, ease));
}

TweenHandle Tweens::ScaleTo(SceneObject& object, float scale, float seconds, Ease ease) {
    return Play(Tween::ScaleTo(object, scale, seconds, ease));
}

void Tweens::Kill(TweenHandle handle) {
    for (auto& playing : playing_) {
        // The entry stays in the list until LateFrame, but IsPlaying and Count leave it out at
        // once.
        if (playing.id == handle.id) playing.done = true;
    }
}

void Tweens::KillAll(const SceneObject& object) {
    for (auto& playing : playing_) {
        for (const auto& step : playing.tween.Steps()) {
            if (step.target.Get() == &object) playing.done = true;
        }
    }
}

bool Tweens::IsPlaying(TweenHandle handle) const {
    return std::any_of(playing_.begin(), playing_.end(), [&](const Playing& playing) {
        return playing.id == handle.id && !playing.done;
    });
}

int Tweens::Count() const {
    return static_cast<int>(std::count_if(playing_.begin(), playing_.end(),
                                          [](const Playing& playing) { return !playing.done; }));
}

void Tweens::LateFrame() {
    const Time& time = GetWorld().GetTime();
    const double seconds = time.DeltaTime();
    for (auto& playing : playing_) {
        // An entry started in this frame waits, as the frame's delta is not time it has played.
        if (playing.done || playing.startFrame == time.FrameCount()) continue;
        if (!Advance(playing, seconds)) playing.done = true;
    }
    std::erase_if(playing_, [](const Playing& playing) { return playing.done; });
}

bool Tweens::Advance(Playing& playing, double seconds) {
    for (const auto& step : playing.tween.Steps()) {
        // One destroyed target ends the whole sequence, even if its own step is already over.
        if (step.property != TweenProperty::Pause && !step.target) return false;
    }
    playing.elapsed += seconds;
    const double total = playing.tween.Seconds();
    const TweenLoop loop = playing.tween.LoopMode();
    // A looping tween of zero length also goes this way and ends at once, which keeps the division
    // below from dividing by 0.
    if (loop == TweenLoop::Once || total <= 0) {
        // The same slack as the clocks, so fifty frames of 0.02 s finish a one-second tween.
        const bool over = playing.elapsed + Time::kTolerance >= total;
        Show(playing, over ? total : playing.elapsed);
        return !over;
    }
    const double cycle = std::floor(playing.elapsed / total);
    double local = playing.elapsed - cycle * total;
    // Odd cycles play backwards: with a total of 2 s and 2.5 s elapsed, cycle is 1 and local 0.5,
    // mirrored to 1.5.
    if (loop == TweenLoop::YoYo && std::fmod(cycle, 2.0) != 0) local = total - local;
    Show(playing, local);
    return true;
}

void Tweens::Show(Playing& playing, double local) {
    const auto& steps = playing.tween.Steps();
    std::vector<float> progress(steps.size(), 0.0f);
    double start = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const double end = start + steps[i].seconds;
        // Tested first, so a zero-length step counts as complete and never reaches the division.
        if (local >= end) {
            progress[i] = 1;
        } else if (local > start) {
            progress[i] =
                EaseProgress(steps[i].ease, static_cast<float>((local - start) / steps[i].seconds));
        }
        start = end;
    }
    // Steps not reached yet are put back to their start values latest first, so the earliest of
    // them decides a property; then the reached steps write over them in playing order. Only
    // what changed is written, so a pause leaves the object to other code.
    for (std::size_t i = steps.size(); i-- > 0;) {
        if (steps[i].property == TweenProperty::Pause || progress[i] != 0) continue;
        // When a yo-yo backs out of a second step, this restores the first step's end value, which
        // the forward pass then skips as unchanged.
        if (playing.progress[i] != 0) Write(steps[i], playing.from[i]);
        playing.progress[i] = 0;
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].property == TweenProperty::Pause || progress[i] == 0) continue;
        if (playing.progress[i] == progress[i]) continue;
        const float from = playing.from[i];
        const float to = steps[i].to;
        Write(steps[i], progress[i] >= 1 ? to : from + (to - from) * progress[i]);
        playing.progress[i] = progress[i];
    }
}

}  // namespace nf
