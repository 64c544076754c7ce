#include "app/PageLink.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"

// The page side of these lives in web/page-pre.js.

// The device's sideways acceleration from its orientation sensor, or NaN without one.
EM_JS(double, nf_page_tilt, (), { return Module.ninefoldPage.tilt(); });
// The browser's back presses since the last call.
EM_JS(int, nf_page_take_backs, (), { return Module.ninefoldPage.takeBacks(); });
EM_JS(void, nf_page_frame, (double frames, double meanMs),
      { Module.ninefoldPage.frame(frames, meanMs); });
EM_JS(void, nf_page_keep_store, (), { Module.ninefoldPage.keepStore(); });
EM_JS(void, nf_page_ended, (int code), { Module.ninefoldPage.ended(code); });

namespace ninefold::app {

void PageLink::BeforeFrame(nf::World& world) {
    nf::Input& input = world.Service<nf::Input>();
    if (const double tilt = nf_page_tilt(); !std::isnan(tilt)) {
        input.SetTiltReading(static_cast<float>(tilt));
    }
    if (nf_page_take_backs() > 0) {
        input.PressKey(SDLK_AC_BACK);
        input.ReleaseKey(SDLK_AC_BACK);
    }
}

void PageLink::AfterFrame(nf::World& world, double workMs) {
    double& slot = workMs_[frames_ % kFramesAveraged];
    workSum_ += workMs - slot;
    slot = workMs;
    ++frames_;
    const auto averaged = static_cast<double>(std::min<std::uint64_t>(frames_, kFramesAveraged));
    nf_page_frame(static_cast<double>(frames_), workSum_ / averaged);
    // Every change the store made this frame goes out in one copy, not one copy per change.
    const std::uint64_t saved = world.GetPrefs().SavedChanges();
    if (saved != savedChanges_) {
        savedChanges_ = saved;
        nf_page_keep_store();
    }
}

void PageLink::Ended(int code) {
    nf_page_ended(code);
}

}  // namespace ninefold::app
