#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace nf {
class World;
}

namespace ninefold::app {

/// The engine showcase the play command opens until the game's own scene exists: an imp bouncing
/// on one-way platforms and wrapping at the screen edges, a button with a sound, a slider,
/// English and Russian text and a tween. Its layout is the template "showcase".
bool LoadShowcase(nf::World& world, const std::string& language);

/// Steers the imp with the horizontal axis, bounces it off whatever it lands on and wraps it
/// round the screen's sides.
class ShowcaseImp : public nf::Behaviour {
    NF_OBJECT(ShowcaseImp, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<ShowcaseImp>& type) {
        type.Field("jumpSpeed", &ShowcaseImp::jumpSpeed)
            .Field("runSpeed", &ShowcaseImp::runSpeed)
            .Field("jumpSound", &ShowcaseImp::jumpSound);
    }
    float jumpSpeed = 12;  ///< world units per second given by a bounce
    float runSpeed = 4;    ///< world units per second at full axis
    nf::Ref<nf::AudioClip> jumpSound;

protected:
    void OnPhysicsStep() override;
    void OnCollisionStart(const nf::Collision& collision) override;
};

/// Wires the showcase's panel: the button plays its sound, counts and pulses; the slider sets
/// the imp's speed.
class ShowcasePanel : public nf::Behaviour {
    NF_OBJECT(ShowcasePanel, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<ShowcasePanel>& type) {
        type.Field("button", &ShowcasePanel::button)
            .Field("counter", &ShowcasePanel::counter)
            .Field("slider", &ShowcasePanel::slider)
            .Field("speedLabel", &ShowcasePanel::speedLabel)
            .Field("imp", &ShowcasePanel::imp)
            .Field("bobbing", &ShowcasePanel::bobbing)
            .Field("clickSound", &ShowcasePanel::clickSound);
    }
    nf::Ref<nf::Button> button;
    nf::Ref<nf::Label> counter;
    nf::Ref<nf::Slider> slider;
    nf::Ref<nf::Label> speedLabel;
    nf::Ref<ShowcaseImp> imp;
    nf::Ref<nf::SceneObject> bobbing;  ///< floats up and down for ever
    nf::Ref<nf::AudioClip> clickSound;

protected:
    void OnStart() override;

private:
    void Clicked();
    void SpeedChanged(float speed);
    int clicks_ = 0;
};

}  // namespace ninefold::app
