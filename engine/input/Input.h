#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldService.h"
#include "engine/input/InputSettings.h"

union SDL_Event;

namespace nf {

/// A key code as SDL names keys (SDLK_LEFT, SDLK_a, ...).
using KeyCode = std::int32_t;

/// The player's controls as virtual axes. "Horizontal" (-1 left .. 1 right) is fed by the
/// arrow keys and A/D, a gamepad's left stick, a press held on the left or right half of the
/// screen where no interface element catches it, and the accelerometer where there is one.
/// The app hands every SDL event to `HandleEvent`; the axes settle at the start of each frame,
/// in real time, so they answer while the game is paused too.
class Input final : public WorldService {
public:
    /// Reads the settings asset "InputSettings" (defaults when it cannot be read).
    explicit Input(World& world);
    ~Input() override;

    /// The value of a virtual axis this frame; 0 (logged once) for an axis that does not exist.
    float GetAxis(std::string_view name) const;
    /// Feeds one event from the platform: keys, mouse, touches, gamepads, the accelerometer,
    /// window size and focus, and the app going to and from the background.
    void HandleEvent(const SDL_Event& event);
    /// Opens the accelerometer, if the device has one and the sensor subsystem is running
    /// (gamepads are opened as their events arrive).
    void OpenSensors();

    /// Asks whether an interface element catches a press at window pixel (x, y), measured from
    /// the top left; a press it catches does not steer.
    void SetUiCatches(std::function<bool(float x, float y)> catches) {
        uiCatches_ = std::move(catches);
    }
    /// The window size in pixels, which splits presses into left and right halves (also taken
    /// from window events).
    void SetScreenSize(int width, int height);

    /// Holds an axis at a value (automation, bots), over every source, until cleared.
    void SetAxisOverride(std::string_view name, float value);
    /// Gives an axis back to its sources.
    void ClearAxisOverride(std::string_view name);
    /// Presses a key, as if it came from the keyboard.
    void PressKey(KeyCode key);
    /// Releases a key.
    void ReleaseKey(KeyCode key);
    /// True while the key is held.
    bool IsKeyDown(KeyCode key) const { return held_.count(key) != 0; }
    /// True during the frame that follows the key's press.
    bool KeyPressedThisFrame(KeyCode key) const { return pressedThisFrame_.count(key) != 0; }
    /// True during the frame that follows a press of the system's back (a phone's back, the
    /// browser's back, Escape on a keyboard) that no screen has taken yet.
    bool BackPressed() const;
    /// Takes this frame's back press: the screen that acts on it keeps the screen it opens from
    /// seeing it too.
    void TakeBackPress();

    /// True while the window has lost focus or the app is in the background: the game pauses.
    bool InBackground() const { return inBackground_; }
    /// How often the game has come back from the background since the world began: services
    /// that gave up on the network for a while try again when this changes.
    int ReturnsFromBackground() const { return returnsFromBackground_; }

    /// The settings in use; changes apply from the next frame.
    InputSettings& Settings() { return *settings_; }
    /// A reading of the sideways acceleration (m/s², as the accelerometer gives it) from a
    /// sensor SDL cannot open itself, such as a browser's orientation events.
    void SetTiltReading(float metresPerSecondSquared);
    /// Takes the accelerometer's present reading as level.
    void CalibrateTilt();

    /// Settles the axes and the keys pressed since the last frame.
    void BeginFrame() override;

private:
    // A held mouse button or finger; it steers towards the half of the screen it is on.
    struct Pointer {
        bool mouse;
        std::int64_t id;  // the finger, for touches
        float x;          // window pixels
        std::uint64_t order;
        bool caught;  // an interface element took it: it never steers
    };

    void PointerDown(bool mouse, std::int64_t id, float x, float y);
    void PointerMoved(bool mouse, std::int64_t id, float x);
    void PointerUp(bool mouse, std::int64_t id);
    void GoToBackground(bool background);
    // -1, 0 or 1: the direction of the latest held press that steers.
    int DigitalDirection() const;
    float AnalogueValue() const;

    std::unique_ptr<InputSettings> ownSettings_;  // used when the asset cannot be read
    Ref<InputSettings> settings_;
    std::function<bool(float, float)> uiCatches_;
    int screenWidth_ = 540;
    int screenHeight_ = 960;

    std::unordered_map<KeyCode, std::uint64_t> held_;  // key to the order it was pressed in
    std::unordered_set<KeyCode> pressedPending_;       // pressed since the frame began
    std::unordered_set<KeyCode> pressedThisFrame_;
    std::vector<Pointer> pointers_;
    std::uint64_t order_ = 0;

    struct Devices;  // the gamepads and the sensor opened through SDL
    std::unique_ptr<Devices> devices_;
    std::unordered_map<std::int32_t, float> sticks_;  // left stick x by gamepad
    float tiltReading_ = 0;                           // sideways acceleration in m/s²
    bool hasTilt_ = false;

    float horizontal_ = 0;
    float digital_ = 0;
    std::unordered_map<std::string, float> overrides_;
    mutable std::set<std::string, std::less<>> unknownAxes_;  // reported once each
    bool inBackground_ = false;
    int returnsFromBackground_ = 0;
};

}  // namespace nf
