#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/AnimationController.h"

namespace nf {

/// Plays the clips of an animation controller on the sprite renderer of its own object, in game
/// time (a time scale of 0 holds the frame). It starts the controller's default clip whenever it
/// becomes active, and when its controller is swapped.
class Animator final : public Behaviour {
    NF_OBJECT(Animator, Behaviour)

public:
    static void Reflect(TypeBuilder<Animator>& type) {
        type.Field("controller", &Animator::controller_);
    }

    /// The controller whose clips play.
    Ref<AnimationController> Controller() const { return controller_; }
    /// Swaps the controller and starts its default clip from its first frame (empty: stops).
    void SetController(Ref<AnimationController> controller);
    /// Starts the clip of that name from its first frame; false, with a logged error, when the
    /// controller has no such clip.
    bool Play(const std::string& clip);
    /// True while a clip plays: a looping one always, any other until its last frame has been
    /// shown for its full time.
    bool IsPlaying() const;
    /// The name of the clip playing or last played; empty when none.
    const std::string& CurrentClip() const { return clipName_; }
    /// Seconds of game time one pass through the current clip takes; 0 when none.
    float CurrentClipLength() const;
    /// Index of the frame shown within the current clip; -1 when none.
    int CurrentFrame() const { return frame_; }

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    const AnimationClip* Clip() const;
    void Start(const AnimationClip* clip);
    void Show();

    Ref<AnimationController> controller_;
    std::string clipName_;
    double time_ = 0;  // game seconds into the current clip
    int frame_ = 0;
};

}  // namespace nf
