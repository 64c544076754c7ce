#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace nf {

namespace {

constexpr std::string_view kHorizontal = "Horizontal";

int KeyDirection(KeyCode key) {
    switch (key) {
        case SDLK_LEFT:
        case SDLK_a:
            return -1;
        case SDLK_RIGHT:
        case SDLK_d:
            return 1;
        default:
            return 0;
    }
}

// Deflection past the dead zone, stretched back to the full 0..1 range so the stick or tilt
// starts gently instead of jumping to the dead zone's edge.
float PastDeadZone(float value, float deadZone) {
    const float magnitude = std::fabs(value);
    if (magnitude <= deadZone) return 0;
    const float scaled = std::min((magnitude - deadZone) / (1 - deadZone), 1.0f);
    return std::copysign(scaled, value);
}

}  // namespace

struct Input::Devices {
    std::unordered_map<SDL_JoystickID, SDL_GameController*> controllers;
    SDL_Sensor* accelerometer = nullptr;
    SDL_SensorID accelerometerId = -1;
};

Input::Input(World& world) : WorldService(world), devices_(std::make_unique<Devices>()) {
    world.Types().Add<InputSettings>();
    settings_ = world.GetAssets().Load<InputSettings>("InputSettings");
    if (!settings_) {
        world.GetLog().Warning("Input runs with its default settings");
        ownSettings_ = std::make_unique<InputSettings>();
        settings_ = Ref<InputSettings>(ownSettings_.get());
    }
}

Input::~Input() {
    // After SDL has shut down its devices are already closed and freed.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        for (const auto& [id, controller] : devices_->controllers)
            SDL_GameControllerClose(controller);
    }
    if (devices_->accelerometer && SDL_WasInit(SDL_INIT_SENSOR))
        SDL_SensorClose(devices_->accelerometer);
}

float Input::GetAxis(std::string_view name) const {
    if (const auto it = overrides_.find(std::string(name)); it != overrides_.end())
        return it->second;
    if (name == kHorizontal) return horizontal_;
    if (unknownAxes_.insert(std::string(name)).second) {
        GetWorld().GetLog().Error("There is no input axis named \"{0}\"", name);
    }
    return 0;
}

void Input::OpenSensors() {
    if (devices_->accelerometer || !SDL_WasInit(SDL_INIT_SENSOR)) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        devices_->accelerometer = SDL_SensorOpen(i);
        if (devices_->accelerometer) {
            devices_->accelerometerId = SDL_SensorGetInstanceID(devices_->accelerometer);
            return;
        }
    }
}

void Input::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (!event.key.repeat) PressKey(event.key.keysym.sym);
            break;
        case SDL_KEYUP:
            ReleaseKey(event.key.keysym.sym);
            break;
        // Touches also arrive as mouse events marked as such; they are taken as touches only.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                PointerDown(true, 0, static_cast<float>(event.button.x),
                            static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                PointerMoved(true, 0, static_cast<float>(event.motion.x));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                PointerUp(true, 0);
            break;
        case SDL_FINGERDOWN:
            PointerDown(false, event.tfinger.fingerId, event.tfinger.x * screenWidth_,
                        event.tfinger.y * screenHeight_);
            break;
        case SDL_FINGERMOTION:
            PointerMoved(false, event.tfinger.fingerId, event.tfinger.x * screenWidth_);
            break;
        case SDL_FINGERUP:
            PointerUp(false, event.tfinger.fingerId);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                const SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                if (devices_->controllers.count(id)) {
                    SDL_GameControllerClose(controller);  // already open: drop the extra hold
                } else {
                    devices_->controllers[id] = controller;
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (const auto it = devices_->controllers.find(event.cdevice.which);
                it != devices_->controllers.end()) {
                SDL_GameControllerClose(it->second);
                devices_->controllers.erase(it);
            }
            sticks_.erase(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                sticks_[event.caxis.which] = std::max(event.caxis.value / 32767.0f, -1.0f);
            break;
        case SDL_SENSORUPDATE:
            if (event.sensor.which == devices_->accelerometerId)
                SetTiltReading(event.sensor.data[0]);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    SetScreenSize(event.window.data1, event.window.data2);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    GoToBackground(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    GoToBackground(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            GoToBackground(true);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            GoToBackground(false);
            break;
        default:
            break;
    }
}

void Input::SetScreenSize(int width, int height) {
    if (width > 0 && height > 0) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
}

void Input::SetAxisOverride(std::string_view name, float value) {
    overrides_[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::ClearAxisOverride(std::string_view name) {
    overrides_.erase(std::string(name));
}

void Input::PressKey(KeyCode key) {
    if (held_.count(key)) return;
    held_[key] = ++order_;
    pressedPending_.insert(key);
}

void Input::ReleaseKey(KeyCode key) {
    held_.erase(key);
}

bool Input::BackPressed() const {
    return KeyPressedThisFrame(SDLK_AC_BACK) || KeyPressedThisFrame(SDLK_ESCAPE);
}

void Input::TakeBackPress() {
    pressedThisFrame_.erase(SDLK_AC_BACK);
    pressedThisFrame_.erase(SDLK_ESCAPE);
}

void Input::SetTiltReading(float metresPerSecondSquared) {
    tiltReading_ = metresPerSecondSquared;
    hasTilt_ = true;
}

void Input::CalibrateTilt() {
    if (hasTilt_) settings_->tiltCentre = tiltReading_;
}

void Input::PointerDown(bool mouse, std::int64_t id, float x, float y) {
    PointerUp(mouse, id);
    const bool caught = uiCatches_ && uiCatches_(x, y);
    pointers_.push_back({mouse, id, x, ++order_, caught});
}

void Input::PointerMoved(bool mouse, std::int64_t id, float x) {
    for (auto& pointer : pointers_) {
        if (pointer.mouse == mouse && pointer.id == id) pointer.x = x;
    }
}

void Input::PointerUp(bool mouse, std::int64_t id) {
    std::erase_if(pointers_, [&](const Pointer& p) { return p.mouse == mouse && p.id == id; });
}

void Input::GoToBackground(bool background) {
    // Releases made while the window is away never reach us: forget what was held.
    if (background) {
        held_.clear();
        pointers_.clear();
        sticks_.clear();
    }
    if (inBackground_ && !background) ++returnsFromBackground_;
    inBackground_ = background;
}

int Input::DigitalDirection() const {
    std::uint64_t latest = 0;
    int direction = 0;
    for (const auto& [key, order] : held_) {
        const int d = KeyDirection(key);
        if (d != 0 && order > latest) {
            latest = order;
            direction = d;
        }
    }
    for (const auto& pointer : pointers_) {
        if (!pointer.caught && pointer.order > latest) {
            latest = pointer.order;
            direction = pointer.x < screenWidth_ * 0.5f ? -1 : 1;
        }
    }
    return direction;
}

float Input::AnalogueValue() const {
    float value = 0;
    for (const auto& [id, x] : sticks_) {
        const float v = PastDeadZone(x, settings_->stickDeadZone);
        if (std::fabs(v) > std::fabs(value)) value = v;
    }
    if (hasTilt_ && settings_->useTilt) {
        // The sensor reads the push that holds the phone up: tipping its right edge down turns
        // that push towards the left edge, so the reading falls as the player steers right.
        const float tilt = -(tiltReading_ - settings_->tiltCentre) / SDL_STANDARD_GRAVITY *
                           settings_->tiltSensitivity;
        const float v = PastDeadZone(std::clamp(tilt, -1.0f, 1.0f), settings_->tiltDeadZone);
        if (std::fabs(v) > std::fabs(value)) value = v;
    }
    return value;
}

void Input::BeginFrame() {
    pressedThisFrame_ = std::move(pressedPending_);
    pressedPending_.clear();
    // Smoothing. Keys and held presses are all-or-nothing, and a full-speed jolt on the first
    // frame of a press makes small corrections hard on a phone; so they ramp from 0 to full over
    // `rampSeconds` (0.06 s: four frames, too short to feel as lag, long enough that a quick tap
    // nudges). Letting go or reversing acts at once: a ramp down would carry the character past
    // where the player meant to stop, which reads as slippery. The last press wins when both
    // sides are held, so a thumb rolling from one half to the other reverses without a dead
    // moment. Sticks and tilt are already continuous and pass through, past their dead zones.
    const int direction = DigitalDirection();
    if (direction == 0) {
        digital_ = 0;
    } else {
        if (digital_ * direction < 0) digital_ = 0;
        const float ramp = settings_->rampSeconds;
        const float step = ramp > 0 ? GetWorld().GetTime().UnscaledDeltaTime() / ramp : 1.0f;
        digital_ = std::min(std::fabs(digital_) + step, 1.0f) * direction;
    }
    horizontal_ = direction != 0 ? digital_ : AnalogueValue();
}

}  // namespace nf
