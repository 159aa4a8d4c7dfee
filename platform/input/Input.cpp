/*
 * Turns injected events into per-frame input state. The Inject functions only check an event and
 * queue it; OnInput, once a frame, ages the old state, applies queued events in order, derives
 * touches and mouse buttons from the result, and then raises the finger events. A finger, button
 * or key changes at most once a frame: the first event that would break this stops the queue, and
 * it and everything behind it wait for the next frame. So even a tap injected in one go is seen as
 * down in one frame and up in the next. The queries read what the last OnInput left.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Screen.h"

namespace breakroom::platform::input {

namespace {
bool Finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
}  // namespace

// Room for this many fingers at once (and their events) is made up front, so that the first
// touches of a session, and every later frame, allocate nothing.
constexpr std::size_t kFingerRoom = 10;

Input::Input(engine::World& world) : _world(world) {
    _queue.reserve(4 * kFingerRoom);
    _storage.reserve(kFingerRoom);
    _free.reserve(kFingerRoom);
    // Each Finger is owned by _storage and is listed in either _fingers or _free. The room is no
    // limit: ApplyFingerDown adds storage when _free is empty.
    for (std::size_t i = 0; i < kFingerRoom; ++i) {
        _storage.push_back(std::make_unique<Finger>());
        _free.push_back(_storage.back().get());
    }
    _fingers.reserve(kFingerRoom);
    _changedFingers.reserve(kFingerRoom);
    _touches.reserve(kFingerRoom);
    _keys.reserve(16);
}

// A screen with twice the reference dpi gives 0.5, so that pixel distances scaled by it compare
// across devices. An unknown dpi (0 or less) gives 1, which leaves pixels as they are.
float Input::ScalingFactor() const {
    float dpi = _world.Service<camera::Screen>().dpi;
    return dpi > 0 ? static_cast<float>(referenceDpi) / dpi : 1.0f;
}

// ---- injection ----

void Input::InjectFingerDown(int index, Vec2 screenPosition) {
    // Checked before queueing, since a position that is not finite would carry on into the
    // finger's deltas and world points.
    if (index < 0 || !Finite(screenPosition)) {
        _world.log.Warning("Input: finger down with index {} at ({}, {}) ignored", index,
                           screenPosition.x, screenPosition.y);
        return;
    }
    Enqueue({Kind::FingerDown, index, screenPosition});
}

void Input::InjectFingerMove(int index, Vec2 screenPosition) {
    if (index < 0 || !Finite(screenPosition)) {
        _world.log.Warning("Input: finger move with index {} to ({}, {}) ignored", index,
                           screenPosition.x, screenPosition.y);
        return;
    }
    Enqueue({Kind::FingerMove, index, screenPosition});
}

void Input::InjectFingerUp(int index, Vec2 screenPosition) {
    if (index < 0 || !Finite(screenPosition)) {
        _world.log.Warning("Input: finger up with index {} at ({}, {}) ignored", index,
                           screenPosition.x, screenPosition.y);
        return;
    }
    Enqueue({Kind::FingerUp, index, screenPosition});
}

void Input::InjectMouseMove(Vec2 screenPosition) {
    if (!Finite(screenPosition)) {
        _world.log.Warning("Input: mouse move to a position that is not a number ignored");
        return;
    }
    Enqueue({Kind::MouseMove, 0, screenPosition});
}

void Input::InjectMouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtonCount) {
        _world.log.Warning("Input: mouse button {} does not exist (0 to {}); ignored", button,
                           kMouseButtonCount - 1);
        return;
    }
    // The index field carries the button number here.
    Enqueue({Kind::MouseButton, button, {}, down});
}

void Input::InjectKey(std::string_view name, bool down) {
    if (name.empty()) {
        _world.log.Warning("Input: key event without a key name ignored");
        return;
    }
    // The name is copied because the event may outlive the caller's string_view by a frame or
    // more.
    Enqueue({Kind::Key, 0, {}, down, std::string(name)});
}

// ---- the input phase ----

void Input::OnInput() {
    // Fingers that went up last frame leave the list; their storage is reused.
    std::erase_if(_fingers, [this](Finger* f) {
        if (!f->up)
            return false;
        _free.push_back(f);
        return true;
    });
    // Ageing comes before the queue is applied, so a finger that goes down in this frame starts at
    // age 0, and lastScreenPosition holds the previous frame's end.
    float dt = _world.time.unscaledDeltaTime();
    for (Finger* f : _fingers) {
        f->lastScreenPosition = f->screenPosition;
        f->down = false;
        f->age += dt;
    }
    _changedFingers.clear();
    _buttonChanged = {};
    for (KeyState& k : _keys) {
        k.down = k.up = k.changed = false;
    }
    // A released key stays listed for the one frame in which GetKeyUp reports it; by now that
    // frame is over.
    std::erase_if(_keys, [](const KeyState& k) { return !k.held; });

    // Apply returns false only for an event that must wait. Down and up of one finger queued
    // together: the down is applied now, the up stays at the head and is applied next frame.
    // Ignored events return true, or they would block the queue for good.
    std::size_t applied = 0;
    while (applied < _queue.size() && Apply(_queue[applied]))
        ++applied;
    if (applied == _queue.size())
        _queue.clear();
    else
        _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(applied));

    // Runs once the queue is applied and before the listeners, so that a listener asking for
    // touches or buttons sees this frame's state.
    UpdateDeviceState();

    // Listeners may inject more; that waits for the next frame, so the list stays as it is.
    for (Finger* f : _fingers) {
        // An update is raised in the down and up frames too: a finger's first frame gives down
        // then update, its last gives update then up.
        if (f->down)
            onFingerDown.Invoke(*f);
        onFingerUpdate.Invoke(*f);
        if (f->up)
            onFingerUp.Invoke(*f);
    }
}

bool Input::Apply(const Injected& e) {
    switch (e.kind) {
        case Kind::FingerDown:
            return ApplyFingerDown(e.index, e.position, false);
        case Kind::FingerUp:
            return ApplyFingerUp(e.index, e.position, false);
        case Kind::FingerMove: {
            Finger* f = FindFinger(e.index);
            // A finger that went up in this frame is still listed, hence the check of `set`.
            if (!f || !f->set) {
                _world.log.Warning("Input: finger {} moved but is not down; ignored", e.index);
                return true;
            }
            // Several moves in one frame collapse into the last: from x = 100, moves to 110 and
            // 130 give a ScreenDelta of 30.
            f->screenPosition = e.position;
            return true;
        }
        case Kind::MouseMove:
            _mousePosition = e.position;
            // The position is remembered even with no button held, since a later press starts its
            // finger there. A touch that holds finger 0 is not dragged along by the mouse.
            if (Finger* f = FindFinger(0); f && f->set && f->isMouse)
                f->screenPosition = e.position;
            return true;
        case Kind::MouseButton:
            return ApplyMouseButton(e.index, e.down);
        case Kind::Key:
            return ApplyKey(e.key, e.down);
    }
    return true;
}

bool Input::FingerChanged(int index) const {
    return std::find(_changedFingers.begin(), _changedFingers.end(), index) !=
           _changedFingers.end();
}

bool Input::ApplyFingerDown(int index, Vec2 position, bool isMouse) {
    // Also keeps indices unique in _fingers: a finger that went up this frame is still listed, so
    // its successor waits until OnInput has removed it.
    if (FingerChanged(index))
        return false;
    if (Finger* existing = FindFinger(index); existing && existing->set) {
        if (!isMouse)
            _world.log.Warning("Input: finger {} went down while already down; ignored", index);
        return true;
    }
    Finger* f;
    if (!_free.empty()) {
        f = _free.back();
        _free.pop_back();
    } else {
        // Held by unique_ptr so that Finger addresses survive when _storage grows; _fingers, _free
        // and callers keep pointers to them.
        _storage.push_back(std::make_unique<Finger>());
        f = _storage.back().get();
    }
    *f = Finger{.index = index,
                .startScreenPosition = position,
                .screenPosition = position,
                .lastScreenPosition = position,
                .set = true,
                .down = true,
                .isMouse = isMouse};
    _fingers.push_back(f);
    _changedFingers.push_back(index);
    return true;
}

// `mouseOnly` is set for a mouse release, which must not lift a touch that holds finger 0 and
// gives no warning in that case.
bool Input::ApplyFingerUp(int index, Vec2 position, bool mouseOnly) {
    if (FingerChanged(index))
        return false;
    Finger* f = FindFinger(index);
    if (!f || !f->set || (mouseOnly && !f->isMouse)) {
        if (!mouseOnly)
            _world.log.Warning("Input: finger {} went up but is not down; ignored", index);
        return true;
    }
    // The release position counts as a last movement, so ScreenDelta in the up frame includes it.
    f->screenPosition = position;
    f->set = false;
    f->up = true;
    _changedFingers.push_back(index);
    return true;
}

bool Input::ApplyMouseButton(int button, bool down) {
    auto b = static_cast<std::size_t>(button);
    // The primary button is also finger 0, so it waits when either changed this frame.
    if (_buttonChanged[b] || (button == 0 && FingerChanged(0)))
        return false;
    if (_realButton[b] == down) {
        _world.log.Warning("Input: mouse button {} went {} but already was; ignored", button,
                           down ? "down" : "up");
        return true;
    }
    // _realButton is the mouse's own state; _button, which the queries read, also takes in
    // touches. With finger 0 known to be unchanged this frame, the finger calls below cannot ask
    // to wait, so their results are not needed.
    _realButton[b] = down;
    _buttonChanged[b] = true;
    if (button == 0) {
        // A touch already holding finger 0 keeps it; the mouse then makes no finger.
        if (down)
            ApplyFingerDown(0, _mousePosition, true);
        else
            ApplyFingerUp(0, _mousePosition, true);
    }
    return true;
}

bool Input::ApplyKey(const std::string& name, bool down) {
    KeyState* k = FindKey(name);
    if (k && k->changed)
        return false;
    bool held = k && k->held;
    // A key without an entry counts as not held, so releasing an unknown key ends here, and a
    // missing entry further down always means a press.
    if (held == down) {
        _world.log.Warning("Input: key '{}' went {} but already was; ignored", name,
                           down ? "down" : "up");
        return true;
    }
    if (!k) {
        _keys.push_back({name});
        k = &_keys.back();
    }
    k->held = down;
    k->down = down;
    k->up = !down;
    k->changed = true;
    return true;
}

void Input::UpdateDeviceState() {
    _touches.clear();
    bool touchHeld = false;
    for (const Finger* f : _fingers) {
        if (f->isMouse)
            continue;
        // The order decides: a finger that went down and moved in the same frame is Began, and one
        // that moved while lifting is Ended.
        TouchPhase phase = f->down                      ? TouchPhase::Began
                           : f->up                      ? TouchPhase::Ended
                           : f->ScreenDelta() != Vec2{} ? TouchPhase::Moved
                                                        : TouchPhase::Stationary;
        _touches.push_back({f->index, f->screenPosition, f->ScreenDelta(), phase});
        // `set` is already false in the up frame, so the simulated button is released in the same
        // frame as the touch ends.
        touchHeld = touchHeld || f->set;
    }
    if (simulateMouseWithTouches && !_touches.empty())
        _mousePosition = _touches.front().position;

    for (std::size_t b = 0; b < _button.size(); ++b) {
        bool held = _realButton[b] || (b == 0 && simulateMouseWithTouches && touchHeld);
        // Both edges compare with last frame's _button, so they must be worked out before it is
        // overwritten. Mouse and touch share one button 0: pressing the mouse while a touch holds
        // it gives no second down, and it goes up only when both have let go.
        _buttonDown[b] = held && !_button[b];
        _buttonUp[b] = !held && _button[b];
        _button[b] = held;
    }
}

// ---- queries ----

Finger* Input::FindFinger(int index) const {
    // May return a finger that went up in this frame, so callers that need one on the screen check
    // `set`.
    for (Finger* f : _fingers) {
        if (f->index == index)
            return f;
    }
    return nullptr;
}

Input::KeyState* Input::FindKey(std::string_view name) {
    for (KeyState& k : _keys) {
        if (k.name == name)
            return &k;
    }
    return nullptr;
}

const Input::KeyState* Input::FindKey(std::string_view name) const {
    for (const KeyState& k : _keys) {
        if (k.name == name)
            return &k;
    }
    return nullptr;
}

// Mouse buttons count as keys here, and so does a touch while simulateMouseWithTouches is on.
bool Input::anyKey() const {
    return std::any_of(_keys.begin(), _keys.end(), [](const KeyState& k) { return k.held; }) ||
           std::any_of(_button.begin(), _button.end(), [](bool b) { return b; });
}

bool Input::anyKeyDown() const {
    return std::any_of(_keys.begin(), _keys.end(), [](const KeyState& k) { return k.down; }) ||
           std::any_of(_buttonDown.begin(), _buttonDown.end(), [](bool b) { return b; });
}

bool Input::GetKey(std::string_view name) const {
    const KeyState* k = FindKey(name);
    return k && k->held;
}

bool Input::GetKeyDown(std::string_view name) const {
    // No entry means the key is neither held nor just released, which reads as false.
    const KeyState* k = FindKey(name);
    return k && k->down;
}

bool Input::GetKeyUp(std::string_view name) const {
    const KeyState* k = FindKey(name);
    return k && k->up;
}

bool Input::GetMouseButton(int button) const {
    // A button number out of range reads as not pressed, without a warning.
    return button >= 0 && button < kMouseButtonCount && _button[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtonCount &&
           _buttonDown[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtonCount && _buttonUp[static_cast<std::size_t>(button)];
}

Touch Input::GetTouch(int i) const {
    // Valid indices run from 0 to touchCount() - 1 and hold for this frame only, as the list is
    // rebuilt each frame. Any other index logs an error and gives a default Touch.
    if (i < 0 || i >= touchCount()) {
        _world.log.Error("Input: touch {} asked for, but there are {} touches", i, touchCount());
        return {};
    }
    return _touches[static_cast<std::size_t>(i)];
}

}  // namespace breakroom::platform::input
