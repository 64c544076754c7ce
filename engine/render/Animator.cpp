#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace nf {

const AnimationClip* Animator::Clip() const {
    // Looked up by name every time, so a controller swapped under it can never leave a dangling
    // clip behind.
    return controller_ && !clipName_.empty() ? controller_->FindClip(clipName_) : nullptr;
}

void Animator::SetController(Ref<AnimationController> controller) {
    controller_ = std::move(controller);
    Start(controller_ ? controller_->DefaultClip() : nullptr);
}

bool Animator::Play(const std::string& clip) {
    const AnimationClip* found = controller_ ? controller_->FindClip(clip) : nullptr;
    if (!found) {
        GetWorld().GetLog().Error(
            "Animator on \"{0}\": no clip \"{1}\" in {2}", Owner().Name(), clip,
            controller_ ? controller_->ResourceName() : "its missing controller");
        return false;
    }
    Start(found);
    return true;
}

bool Animator::IsPlaying() const {
    const AnimationClip* clip = Clip();
    if (!clip || clip->frames.empty()) return false;
    return clip->loop || time_ + Time::kTolerance < clip->Length();
}

float Animator::CurrentClipLength() const {
    const AnimationClip* clip = Clip();
    return clip ? clip->Length() : 0.0f;
}

void Animator::OnEnable() {
    Start(controller_ ? controller_->DefaultClip() : nullptr);
}

void Animator::OnFrame() {
    time_ += GetWorld().GetTime().DeltaTime();
    Show();
}

void Animator::Start(const AnimationClip* clip) {
    clipName_ = clip ? clip->name : std::string();
    time_ = 0;
    frame_ = -1;
    // A large frame rasterised when it first comes up would stall play for a moment; the clip's
    // start (a level or a circle being made) is where such work belongs.
    if (clip) {
        RenderSystem& render = GetWorld().Service<RenderSystem>();
        for (const Ref<Sprite>& frame : clip->frames) {
            if (frame) render.Prepare(*frame);
        }
    }
    Show();
}

void Animator::Show() {
    const AnimationClip* clip = Clip();
    if (!clip || clip->frames.empty() || !(clip->fps > 0)) return;
    const int count = static_cast<int>(clip->frames.size());
    // The tolerance lets ten steps of 0.1 s at 10 fps land on frame 10, not 9.
    int frame = static_cast<int>(std::floor(time_ * clip->fps + Time::kTolerance));
    frame = clip->loop ? frame % count : std::min(frame, count - 1);
    if (frame == frame_) return;
    frame_ = frame;
    if (auto renderer = GetComponent<SpriteRenderer>()) renderer->SetSprite(clip->frames[frame]);
}

}  // namespace nf
