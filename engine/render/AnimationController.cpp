/*
 * Looks up clips by name and checks a loaded controller. OnLoaded logs each problem it finds and
 * carries on, so one load can report several faults, and returns false if there was at least one.
 * The lookups scan the clip list in order and hand out pointers into it.
 */
#include "engine/render/AnimationController.h"

#include <string>
#include <unordered_set>

#include "engine/platform/Log.h"

namespace nf {

// The pointer aims into `clips`, so adding or removing clips can leave it dangling. With repeated
// names the first clip wins.
const AnimationClip* AnimationController::FindClip(const std::string& name) const {
    for (const AnimationClip& clip : clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

const AnimationClip* AnimationController::DefaultClip() const {
    // Only an empty name falls back to the first clip; a name that matches nothing gives null.
    if (defaultClip.empty()) return clips.empty() ? nullptr : &clips.front();
    return FindClip(defaultClip);
}

bool AnimationController::OnLoaded(Log& log) {
    bool good = true;
    std::unordered_set<std::string> names;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const AnimationClip& clip = clips[i];
        if (!names.insert(clip.name).second) {
            log.Error("Animation controller \"{0}\": the clip \"{1}\" is listed twice",
                      ResourceName(), clip.name);
            good = false;
        }
        if (clip.frames.empty()) {
            log.Error("Animation controller \"{0}\": the clip \"{1}\" has no frames",
                      ResourceName(), clip.name);
            good = false;
        }
        // Written as a negated test so that NaN is rejected along with zero and negative rates.
        if (!(clip.fps > 0)) {
            log.Error(
                "Animation controller \"{0}\": the clip \"{1}\" needs a positive fps, not {2}",
                ResourceName(), clip.name, clip.fps);
            good = false;
        }
        // Each frame holds a picture, and the frame shown is the clip's time times its rate.
        const std::string at = "clips[" + std::to_string(i) + "].";
        std::string problem;
        if (!clip.frames.empty()) {
            problem = LimitProblem(at + "frames", clip.frames.size(), kAnimationFrames);
        }
        // Runs only if the frame count passed, so a clip logs one limit problem at most; a rate
        // that is not positive was reported above.
        if (problem.empty() && clip.fps > 0) {
            problem = LimitProblem(at + "fps", clip.fps, kAnimationFps);
        }
        if (!problem.empty()) {
            log.Error("Animation controller \"{0}\": {1}", ResourceName(), problem);
            good = false;
        }
    }
    if (!defaultClip.empty() && !FindClip(defaultClip)) {
        log.Error("Animation controller \"{0}\": the default clip \"{1}\" is not one of its clips",
                  ResourceName(), defaultClip);
        good = false;
    }
    return good;
}

}  // namespace nf
