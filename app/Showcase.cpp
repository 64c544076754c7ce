#include "app/Showcase.h"

#include <fmt/format.h>

#include "engine/audio/AudioOutput.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace ninefold::app {

namespace {
// Past this far beyond the side of the view (as a share of its width) the imp comes back on
// the other side, as far inside it.
constexpr float kWrapMargin = 0.1f;
}  // namespace

bool LoadShowcase(nf::World& world, const std::string& language) {
    world.Types().Add<ShowcaseImp>();
    world.Types().Add<ShowcasePanel>();
    const auto scene = world.GetAssets().LoadTemplate("showcase");
    if (!scene) return false;
    auto copy = world.Instantiate(*scene);
    // The greeting of the other language steps back, so a player reads theirs first.
    const bool russian = language == "ru";
    for (const char* name : {"GreetingEn", "GreetingRu"}) {
        auto label = world.Find(name);
        if (!label) continue;
        auto text = label->GetComponent<nf::Label>();
        const bool own = (name[8] == 'R') == russian;
        if (text) text->color.a = own ? 1.0f : 0.55f;
    }
    return static_cast<bool>(copy);
}

void ShowcaseImp::OnPhysicsStep() {
    auto body = GetComponent<nf::PhysicsBody>();
    if (!body) return;
    const float axis = GetWorld().Service<nf::Input>().GetAxis("Horizontal");
    const nf::Vec2 velocity = body->Velocity();
    body->SetVelocity({axis * runSpeed, velocity.y});
    if (auto sprite = GetComponent<nf::SpriteRenderer>(); sprite && axis != 0) {
        sprite->SetFlipX(axis < 0);
    }
    const auto camera = nf::Camera::Main(GetWorld());
    if (!camera) return;
    nf::Transform& transform = GetTransform();
    const nf::Vec3 at = transform.Position();
    const nf::Vec3 viewport = camera->WorldToViewport(at);
    if (viewport.x < -kWrapMargin || viewport.x > 1 + kWrapMargin) {
        // Back in just inside the other side, so an imp that stops there is still seen.
        const float x = viewport.x < 0 ? 1 - kWrapMargin : kWrapMargin;
        const nf::Vec3 wrapped = camera->ViewportToWorld({x, viewport.y, viewport.z});
        transform.SetPosition({wrapped.x, at.y, at.z});
    }
}

void ShowcaseImp::OnCollisionStart(const nf::Collision& collision) {
    // Only a landing bounces: the platform moves up towards the imp, seen from the imp.
    if (collision.relativeVelocity.y <= 0) return;
    auto body = GetComponent<nf::PhysicsBody>();
    if (!body) return;
    body->SetVelocity({body->Velocity().x, jumpSpeed});
    if (auto output = GetComponent<nf::AudioOutput>(); output && jumpSound) {
        output->PlayOneShot(jumpSound);
    }
}

void ShowcasePanel::OnStart() {
    if (button) button->Clicked().Add(nf::Action::Of<&ShowcasePanel::Clicked>(*this));
    if (slider) {
        slider->ValueChanged().Add([this](float value) { SpeedChanged(value); });
        SpeedChanged(slider->Value());
    }
    if (bobbing) {
        const float y = bobbing->GetTransform().Position().y;
        GetWorld().Service<nf::Tweens>().Play(
            nf::Tween::MoveY(*bobbing, y + 0.4f, 1.2f, nf::Ease::InOutSine)
                .Loop(nf::TweenLoop::YoYo));
    }
}

void ShowcasePanel::Clicked() {
    ++clicks_;
    GetWorld().GetLog().Info("The showcase button was tapped ({0})", clicks_);
    if (counter) counter->text = fmt::format("Taps: {0}  ·  Нажатий: {0}", clicks_);
    if (auto output = GetComponent<nf::AudioOutput>(); output && clickSound) {
        output->PlayOneShot(clickSound);
    }
    if (button) {
        nf::Tweens& tweens = GetWorld().Service<nf::Tweens>();
        tweens.Play(nf::Tween::ScaleTo(button->Owner(), 1.12f, 0.08f)
                        .Append(nf::Tween::ScaleTo(button->Owner(), 1.0f, 0.12f)));
    }
}

void ShowcasePanel::SpeedChanged(float speed) {
    if (imp) imp->runSpeed = speed;
    if (speedLabel) speedLabel->text = fmt::format("Speed · Скорость  {0:.1f}", speed);
}

}  // namespace ninefold::app
