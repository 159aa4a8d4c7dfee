#pragma once
// Input: the world's input for the current frame. Hosts turn window and device events into
// calls of the Inject operations; bots and tests call the same operations. What is injected
// between frames (or during one) waits in a queue and is applied at the next frame's input
// phase (World::Step, before any component runs), so a tap made between frames is seen on the
// next frame.
//
// Each key, mouse button and finger changes state at most once per frame: an event that would
// change one a second time in the same frame (a quick down-up-down, or an up right after its
// down) waits, with every event queued after it, for the next frame. So a tap is down for one
// frame and up on the next, and every down and up is seen by code that polls once a frame.
//
// Two views of the same input:
//   fingers  the touch layer: every touch and the mouse's primary button (finger 0) as a
//            Finger with start and current positions, and the finger-down, finger-update and
//            finger-up events, raised at the input phase in finger order
//   device   keys, mouse buttons and position, and touches with phases, polled by code; with
//            simulateMouseWithTouches (on by default, as on phones) a touch also holds the
//            primary mouse button and moves the mouse position
//
// Positions are screen pixels from the lower-left corner (see camera::Screen). Bad input (a
// finger that goes down twice, a key let go that was not held, a negative index) is logged as
// a warning and dropped.

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/input/Finger.h"

namespace breakroom::platform::input {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// A touch as the device reports it: fingers other than the mouse's.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    // Pixels moved since the previous frame.
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input final : public engine::WorldService {
public:
    static constexpr int kMouseButtonCount = 3;  // 0 primary, 1 secondary, 2 middle

    explicit Input(engine::World& world);

    // ---- settings ----
    // The density the game's drag lengths are tuned for, dots per inch.
    int referenceDpi = 200;
    bool simulateMouseWithTouches = true;
    // referenceDpi over the screen's density: multiplies pixel distances into reference
    // pixels. 1 when the screen's density is unknown.
    float ScalingFactor() const;

    // ---- injection (hosts, bots, tests) ----
    void InjectFingerDown(int index, Vec2 screenPosition);
    void InjectFingerMove(int index, Vec2 screenPosition);
    void InjectFingerUp(int index, Vec2 screenPosition);
    void InjectMouseMove(Vec2 screenPosition);
    void InjectMouseButton(int button, bool down);
    // Keys by the host's lower-case names ("space", "escape", "a").
    void InjectKey(std::string_view name, bool down);
    // Events waiting for a later input phase.
    std::size_t pendingEventCount() const { return _queue.size(); }

    // ---- fingers ----
    // The fingers of this frame, in the order they went down: those on the screen and those
    // that went up this frame.
    std::span<Finger* const> fingers() const { return _fingers; }
    // The listed finger with the index, or nullptr.
    Finger* FindFinger(int index) const;
    engine::Event<Finger&> onFingerDown;
    // Every listed finger, each frame, after its down and before its up.
    engine::Event<Finger&> onFingerUpdate;
    engine::Event<Finger&> onFingerUp;

    // ---- device ----
    // A key or mouse button is held (a touch counts while mouse simulation is on).
    bool anyKey() const;
    // A key or mouse button went down this frame.
    bool anyKeyDown() const;
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    // Buttons outside 0..2 read as not held.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return _mousePosition; }
    int touchCount() const { return static_cast<int>(_touches.size()); }
    // The touch at position `i` (0 the oldest); an empty Touch, logged, when out of range.
    Touch GetTouch(int i) const;

    void OnInput() override;

private:
    enum class Kind { FingerDown, FingerMove, FingerUp, MouseMove, MouseButton, Key };
    struct Injected {
        Kind kind;
        int index = 0;  // finger index or mouse button
        Vec2 position;
        bool down = false;
        std::string key;
    };
    struct KeyState {
        std::string name;
        bool held = false;
        bool down = false;
        bool up = false;
        bool changed = false;
    };

    // False when the event must wait for the next frame.
    bool Apply(const Injected& e);
    bool ApplyFingerDown(int index, Vec2 position, bool isMouse);
    bool ApplyFingerUp(int index, Vec2 position, bool mouseOnly);
    bool ApplyMouseButton(int button, bool down);
    bool ApplyKey(const std::string& name, bool down);
    void Enqueue(Injected e) { _queue.push_back(std::move(e)); }
    bool FingerChanged(int index) const;
    KeyState* FindKey(std::string_view name);
    const KeyState* FindKey(std::string_view name) const;
    void UpdateDeviceState();

    engine::World& _world;
    // Kept as a vector that is emptied, not shrunk, so steady input allocates nothing.
    std::vector<Injected> _queue;

    std::vector<std::unique_ptr<Finger>> _storage;
    std::vector<Finger*> _free;
    std::vector<Finger*> _fingers;
    std::vector<int> _changedFingers;

    std::array<bool, kMouseButtonCount> _realButton{};
    std::array<bool, kMouseButtonCount> _button{};
    std::array<bool, kMouseButtonCount> _buttonDown{};
    std::array<bool, kMouseButtonCount> _buttonUp{};
    std::array<bool, kMouseButtonCount> _buttonChanged{};
    Vec2 _mousePosition;

    std::vector<KeyState> _keys;
    std::vector<Touch> _touches;
};

}  // namespace breakroom::platform::input
