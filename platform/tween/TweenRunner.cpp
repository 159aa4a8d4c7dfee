/*
 * Stores tweens in reusable slots, steps them on each update and answers their handles. A handle's
 * serial, index and generation lead Lookup to a record. A new tween takes the general path,
 * UpdateEntry and Step, which reads the start value and may run user code. Admit then copies a
 * plain one into a lane, which StepLane advances without user code until a step needs the general
 * path or an edit demotes it. _active and _lanes share positions and must change together. End
 * makes handles stale at once, while Reclaim waits until no Busy guard holds the record.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <exception>
#include <limits>

namespace breakroom::platform::tween {

namespace {
// Handles name their runner by serial, so that a handle that outlives its world finds none.
std::atomic<std::uint32_t> g_nextSerial{1};
// The list is per thread, so a handle finds its runner only on the thread that constructed it.
thread_local std::vector<TweenRunner*> t_runners;
}  // namespace

// Holds a record while values and callbacks run on it. If End comes meanwhile, it only marks the
// record Dead, and the last guard to leave reclaims it. Without this the slot could go to a new
// tween while Step or Finish still uses it. Guards nest, as when a tween's OnUpdate completes that
// same tween.
struct TweenRunner::Busy {
    TweenRunner& runner;
    Record& record;
    Busy(TweenRunner& owner, Record& r) : runner(owner), record(r) { ++record.busy; }
    ~Busy() {
        if (--record.busy == 0 && record.state == State::Dead)
            runner.Reclaim(record);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

TweenRunner::TweenRunner(engine::World& world) : _world(world), _serial(g_nextSerial.fetch_add(1)) {
    t_runners.push_back(this);
}

TweenRunner::~TweenRunner() {
    // Leaves the list first, so that a handle used by a destructor below finds no runner.
    std::erase(t_runners, this);
    // Ends every tween without its callbacks; the records' destructors free the rest.
    for (auto& chunk : _chunks) {
        for (std::size_t i = 0; i < kChunkSize; ++i)
            DestroyValue(chunk[i]);
    }
}

TweenRunner* TweenRunner::FindRunner(std::uint32_t serial) {
    if (serial == 0)
        return nullptr;
    for (TweenRunner* r : t_runners) {
        if (r->_serial == serial)
            return r;
    }
    return nullptr;
}

// Only the first call takes effect; the settings of later calls are ignored. Slots are added in
// whole chunks, so there may be more of them than the settings ask for.
TweenRunner& TweenRunner::Init(const TweenSettings& settings) {
    if (_initialized)
        return *this;
    _initialized = true;
    _settings = settings;
    while (Capacity() < _settings.capacity)
        Grow();
    return *this;
}

void TweenRunner::SetDefaultEase(Ease ease, float overshootOrAmplitude, float period) {
    _settings.defaultEase = ease;
    _settings.defaultOvershootOrAmplitude = overshootOrAmplitude;
    _settings.defaultPeriod = period;
}

// Records live in separately allocated chunks, so growing moves none of them, and a Record& held
// across a callback that makes new tweens stays valid.
void TweenRunner::Grow() {
    const auto first = static_cast<std::uint32_t>(Capacity());
    _chunks.push_back(std::make_unique<Record[]>(kChunkSize));
    _cold.push_back(std::make_unique<Cold[]>(kChunkSize));
    const std::size_t total = Capacity();
    // Room for every slot, so that the push in Reclaim never has to allocate. Reclaim can run from
    // Busy's destructor, where an exception would end the program.
    _free.reserve(total);
    // Lowest index on top, so that slots are handed out in order.
    for (std::size_t i = kChunkSize; i > 0; --i) {
        auto index = static_cast<std::uint32_t>(first + i - 1);
        At(index).index = index;
        _free.push_back(index);
    }
    if (_active.capacity() < total) {
        _active.reserve(total);
        _lanes.reserve(total);
    }
}

float TweenRunner::SanitizeSeconds(float seconds, const char* what, const char* field) {
    // NaN fails this comparison just as a negative number does; infinity passes.
    if (seconds >= 0)
        return seconds;
    _world.log.Warning("Tween {}: {} {} is not a number of seconds of 0 or more; using 0", what,
                       field, seconds);
    return 0;
}

Tween TweenRunner::Refuse(const char* what) {
    _world.log.Error("Tween {}: refused without a getter and a setter (or a callback)", what);
    return {};
}

// Resets what the slot's former tween left behind. The generation is left alone: End has advanced
// it, so handles of the former tween do not match the new one. The kind stays None, which means a
// tween without a value, until the caller gives it one.
TweenRunner::Slot TweenRunner::Allocate(const char* what, float duration, const char* field) {
    if (_free.empty())
        Grow();
    const std::uint32_t index = _free.back();
    _free.pop_back();
    Record& r = At(index);
    r.state = State::Alive;
    r.busy = 0;
    r.paused = false;
    r.unscaled = _settings.defaultUnscaled;
    r.started = false;
    r.yoyo = false;
    r.relative = false;
    r.snapping = false;
    r.tied = false;
    r.ease = _settings.defaultEase;
    r.overshoot = _settings.defaultOvershootOrAmplitude;
    r.period = _settings.defaultPeriod;
    r.loops = 1;
    r.completedLoops = 0;
    r.duration = SanitizeSeconds(duration, what, field);
    r.delayLeft = 0;
    r.position = 0;
    r.kind = Kind::None;
    r.out = nullptr;
    r.from = {};
    r.to = {};
    r.hasOnUpdate = false;
    r.hasOnStepComplete = false;
    ColdOf(r).callbackEdits = 0;
    // Between updates stale entries are dropped before the list would have to grow.
    if (!_updating && _active.size() == _active.capacity())
        CompactActive();
    // The slot is the tween's position in both lists. During an update the lists may grow but are
    // not compacted, because Update walks them by index.
    r.slot = static_cast<std::uint32_t>(_active.size());
    _active.push_back({index, r.generation});
    _lanes.emplace_back();
    ++_alive;
    return {Tween(_serial, index, r.generation), &r};
}

Tween TweenRunner::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    if (!callback)
        return Refuse("DelayedCall");
    // The delay is passed as the duration, so the call is an ordinary one-loop tween without a
    // value, and the callback runs as its OnComplete when that loop ends. A SetDelay on the handle
    // adds a further wait in front.
    Slot slot = Allocate("DelayedCall", delay, "delay");
    slot.record->unscaled = unscaled;
    ColdOf(*slot.record).onComplete = std::move(callback);
    return slot.handle;
}

TweenRunner::Record* TweenRunner::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= Capacity())
        return nullptr;
    Record& r = At(index);
    // A completing tween is still found, so that its own callbacks can use its handle; a Dead or
    // Free record is not.
    if (r.generation != generation || (r.state != State::Alive && r.state != State::Completing))
        return nullptr;
    return &r;
}

// ---- ending ----

void TweenRunner::DestroyValue(Record& r) {
    if (TweenValue* v = ValueOf(r))
        v->~TweenValue();
    // Marks the storage as empty. The runner's destructor calls this on every slot, free ones
    // included, and must not destroy a value twice.
    r.kind = Kind::None;
    r.out = nullptr;
}

void TweenRunner::Reclaim(Record& r) {
    r.state = State::Free;
    DestroyValue(r);
    Cold& c = ColdOf(r);
    c.target.Reset();
    r.tied = false;
    // Destroying the callbacks may run destructors of their captures; the record is already
    // free, so whatever they do cannot reach it.
    c.onUpdate = nullptr;
    c.onStepComplete = nullptr;
    c.onComplete = nullptr;
    // Comes last, so that a tween made by a capture's destructor above cannot be given this slot
    // while it is still being cleared.
    _free.push_back(r.index);
}

// Ends the tween without running callbacks. Clearing the lane keeps Update from stepping it again,
// and advancing the generation puts its handles and its list entry out of date. The list entry
// itself stays until CompactActive drops it.
void TweenRunner::End(Record& r) {
    _lanes[r.slot].mode = Kind::None;
    r.state = State::Dead;
    ++r.generation;
    --_alive;
    if (r.busy == 0)
        Reclaim(r);
}

void TweenRunner::KillRecord(Record& r) {
    // A completing tween finishes what it started.
    if (r.state == State::Alive)
        End(r);
}

void TweenRunner::Fail(Record& r, std::uint32_t generation, const char* what) {
    _world.log.Error("A tween callback failed ({}); the tween is killed", what);
    // The callback may have ended its tween before it threw, and the slot may already hold a new
    // one. The generation check keeps that new tween from being ended in its place.
    if (r.generation == generation && (r.state == State::Alive || r.state == State::Completing))
        End(r);
}

bool TweenRunner::Call(Record& r, std::function<void()> Cold::*callback, std::uint32_t generation) {
    Cold& c = ColdOf(r);
    std::function<void()>& slot = c.*callback;
    if (!slot)
        return true;
    // Run a moved-out copy: the callback may replace or clear itself, or end its tween.
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    const std::uint32_t edits = c.callbackEdits;
    fn();
    // False tells the caller that the callback ended the tween, so it must leave the record alone.
    if (r.generation != generation)
        return false;
    if (c.callbackEdits == edits)
        slot = std::move(fn);
    NoteCallbacks(r);
    return true;
}

// ---- progress ----

void TweenRunner::StartDirect(Record& r) {
    // The start value is read when the tween starts, not when it is made, so a delayed tween
    // begins from whatever the value is once the delay is over. Numbers of one and two parts share
    // the Vec3 and leave the rest at 0.
    engine::Vec3 from{};
    switch (r.kind) {
        case Kind::Float:
            from.x = *static_cast<float*>(r.out);
            break;
        case Kind::Vec2: {
            const engine::Vec2 v = *static_cast<engine::Vec2*>(r.out);
            from = {v.x, v.y, 0};
            break;
        }
        default:
            from = *static_cast<engine::Vec3*>(r.out);
            break;
    }
    r.from = from;
    // With a start value of 3 and an end value of 2, a relative tween ends at 5. The stored end is
    // overwritten, so this must happen only once, and SetRelative has no effect afterwards.
    if (r.relative)
        r.to = from + r.to;
}

// Each value is worked out from the stored ends, not from the value written last. Snapping
// therefore rounds only what is written, and rounding errors do not add up from step to step.
void TweenRunner::ApplyDirect(const Record& r, float t) {
    switch (r.kind) {
        case Kind::Float: {
            const float v = detail::Blend(r.from.x, r.to.x, t);
            *static_cast<float*>(r.out) = r.snapping ? detail::Snap(v) : v;
            break;
        }
        case Kind::Vec2: {
            const engine::Vec2 v =
                detail::Blend(engine::Vec2{r.from.x, r.from.y}, engine::Vec2{r.to.x, r.to.y}, t);
            *static_cast<engine::Vec2*>(r.out) = r.snapping ? detail::Snap(v) : v;
            break;
        }
        default: {
            const engine::Vec3 v = detail::Blend(r.from, r.to, t);
            *static_cast<engine::Vec3*>(r.out) = r.snapping ? detail::Snap(v) : v;
            break;
        }
    }
}

float TweenRunner::FinalProgress(const Record& r) {
    // The last loop: the loop count's last one, or the present one when looping forever.
    const std::int64_t last = r.loops > 0 ? r.loops - 1 : r.completedLoops;
    // Loops count from 0, so a yoyo of 2 loops ends on loop 1, which plays backwards, and the
    // result is 0, the start value; with 3 loops it is 1. No ease is needed, because every ease is
    // exact at both ends.
    return r.yoyo && (last & 1) ? 0.0f : 1.0f;
}

bool TweenRunner::Start(Record& r, std::uint32_t generation) {
    if (r.kind >= Kind::Float) {
        StartDirect(r);
    } else if (TweenValue* v = ValueOf(r)) {
        v->Start(r.relative);
        // The value's Start may end the tween; false then tells the caller to stop.
        return r.generation == generation;
    }
    return true;
}

void TweenRunner::Apply(Record& r, float t) {
    if (r.kind >= Kind::Float) {
        ApplyDirect(r, t);
    } else if (TweenValue* v = ValueOf(r)) {
        v->Apply(t, r.snapping);
    }
}

// Plays the closing sequence. The Completing state is set before any user code runs, so a Kill or
// Complete from inside a callback does nothing and the generation holds until End. That is why the
// results of Call are not checked. End comes last, which keeps the handle active while OnComplete
// runs.
void TweenRunner::Finish(Record& r, float t) {
    const std::uint32_t generation = r.generation;
    r.state = State::Completing;
    r.completedLoops = r.loops > 0 ? r.loops : r.completedLoops + 1;
    Apply(r, t);
    Call(r, &Cold::onUpdate, generation);
    Call(r, &Cold::onStepComplete, generation);
    Cold& c = ColdOf(r);
    std::function<void()> done = std::move(c.onComplete);
    c.onComplete = nullptr;
    if (done)
        done();
    End(r);
}

// Completes a living tween at once, from a handle or by target. Unlike the update, which logs a
// failed callback, this passes the exception on to the caller after ending the tween.
void TweenRunner::CompleteRecord(Record& r) {
    if (r.state != State::Alive)
        return;
    Demote(r);
    if (r.tied && !ColdOf(r).target) {
        End(r);
        return;
    }
    const std::uint32_t generation = r.generation;
    Busy busy(*this, r);
    try {
        // A tween still waiting out its delay is started first, so that its start value is read
        // and a relative end is worked out before the final value is set.
        if (!r.started) {
            r.started = true;
            r.delayLeft = 0;
            if (!Start(r, generation))
                return;
        }
        // The final progress is worked out before Finish raises the loop count. For a yoyo that
        // loops forever that count decides the direction: with 3 loops done, the present one runs
        // backwards and ends at 0.
        Finish(r, FinalProgress(r));
    } catch (...) {
        // The caller hears of it; the tween must not stay half-finished.
        if (r.generation == generation)
            End(r);
        throw;
    }
}

// ---- the update ----

void TweenRunner::Step(Record& r, std::uint32_t generation, float dt) {
    if (r.delayLeft > 0) {
        r.delayLeft -= dt;
        if (r.delayLeft > 0)
            return;
        // Time beyond the delay goes into the first loop: with 0.1 s of delay left, a step of 0.25
        // s plays 0.15 s of it.
        dt = -r.delayLeft;
        r.delayLeft = 0;
    } else if (r.started && !(dt > 0) && r.duration > 0) {
        return;  // no time passed (a paused time scale): nothing moves
    }
    Busy busy(*this, r);
    if (!r.started) {
        r.started = true;
        if (!Start(r, generation))
            return;
    }
    bool looped = false;
    // A duration of 0 finishes in its first step, even when the tween loops forever and even when
    // no time has passed, since there is no length to divide by.
    if (!(r.duration > 0)) {
        Finish(r, FinalProgress(r));
        return;
    }
    r.position += dt;
    if (r.position >= r.duration) {
        // Whole loops crossed by this step, counted at once so that a long frame over short
        // loops costs no more than any other.
        const double crossed = std::floor(static_cast<double>(r.position) / r.duration);
        // Reaching the last loop's end leaves through Finish, which sets the exact end value
        // instead of a wrapped one. With 3 loops, 2 of them done, crossing one more finishes the
        // tween.
        if (r.loops > 0 && static_cast<double>(r.completedLoops) + crossed >= r.loops) {
            Finish(r, FinalProgress(r));
            return;
        }
        // Limited before the cast, because converting a double beyond the integer's range is
        // undefined, and a tiny duration can give such a quotient.
        const auto whole = static_cast<std::int64_t>(
            std::min(crossed, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
        r.completedLoops =
            std::min(r.completedLoops + whole, std::numeric_limits<std::int64_t>::max() / 2);
        // With a duration of 0.5, position 1.75 has crossed 3 loops and 0.25 remains.
        // OnStepComplete still runs once for all three.
        r.position = std::fmod(r.position, r.duration);
        looped = true;
    }
    Apply(r, LoopProgress(r));
    if (r.generation != generation)
        return;
    if (r.hasOnUpdate && !Call(r, &Cold::onUpdate, generation))
        return;
    if (looped && r.hasOnStepComplete)
        Call(r, &Cold::onStepComplete, generation);
}

// Gives the tween a lane when its steps within a loop need only arithmetic and a write through
// `out`. An OnUpdate keeps it off, since that runs on every step. An OnStepComplete does not,
// because StepLane hands the step that ends a loop back to the general path.
void TweenRunner::Admit(Record& r) {
    Lane& lane = _lanes[r.slot];
    if (r.state != State::Alive || r.kind < Kind::Float || !r.started || r.paused ||
        r.hasOnUpdate || r.delayLeft > 0 || !(r.duration > 0)) {
        Demote(r, lane);
        return;
    }
    lane.out = r.out;
    lane.position = r.position;
    lane.duration = r.duration;
    lane.from = r.from.x;
    lane.to = r.to.x;
    lane.index = r.index;
    lane.mode = r.kind;
    lane.ease = static_cast<std::uint8_t>(r.ease);
    lane.crossed = 0;
    // Relies on the order of the Ease enumerators: the Back and Elastic eases, which read the
    // overshoot or the period, must stay next to each other.
    const bool parameters = r.ease >= Ease::InBack && r.ease <= Ease::InOutElastic;
    // The general step stops counting loops at a quarter of the 64-bit range; the lane's
    // count must not reach it.
    const bool wraps = r.loops < 0 && !r.hasOnStepComplete &&
                       r.completedLoops < std::numeric_limits<std::int64_t>::max() / 4;
    // kLaneRecord marks tweens that need more than the lane holds: the further parts of a vector,
    // snapping, or the ease's parameters. kLaneWraps lets StepLane pass a loop's end by itself.
    lane.flags = static_cast<std::uint8_t>(
        (r.unscaled ? kLaneUnscaled : 0) | (r.yoyo && (r.completedLoops & 1) ? kLaneBackwards : 0) |
        (r.tied ? kLaneTied : 0) |
        (r.kind != Kind::Float || r.snapping || parameters ? kLaneRecord : 0) |
        (r.yoyo ? kLaneYoyo : 0) | (wraps ? kLaneWraps : 0));
}

// Step, Apply and LoopProgress on the lane's copy, with the same arithmetic.
inline bool TweenRunner::StepLane(Lane& lane, float scaled, float unscaled) {
    // False is returned only before the lane is written to, so the general path can take this same
    // step from an unchanged position.
    if ((lane.flags & kLaneTied) && !ColdAt(lane.index).target)
        return false;
    const float dt = (lane.flags & kLaneUnscaled) ? unscaled : scaled;
    if (!(dt > 0))
        return true;  // no time passed (a paused time scale): nothing moves
    float position = lane.position + dt;
    if (!(position < lane.duration)) {
        // One loop ended (position below two loops): position - duration is exact there, so
        // it is what the general step's fmod gives.
        if (!(lane.flags & kLaneWraps) || lane.crossed == 255)
            return false;
        const float wrapped = position - lane.duration;
        // With a duration of 0.5, position 0.7 wraps to 0.2 here, but 1.2 would leave 0.7, more
        // than a whole loop, and goes to the general step.
        if (!(wrapped < lane.duration))
            return false;
        position = wrapped;
        ++lane.crossed;
        if (lane.flags & kLaneYoyo)
            lane.flags ^= kLaneBackwards;
    }
    lane.position = position;
    // u, or 1 - u on a yoyo's odd loop, without a branch (1 + -u is 1 - u exactly, 0 + u is u).
    const float u = position / lane.duration;
    // The product gives the bits of 1.0f or of 0.0f, and the XOR flips the sign of u. For u =
    // 0.25, a backwards loop gives 1 + -0.25 = 0.75 and a forwards one 0 + 0.25.
    const std::uint32_t backwards = (lane.flags & kLaneBackwards) ? 1u : 0u;
    const float progress =
        std::bit_cast<float>(backwards * std::bit_cast<std::uint32_t>(1.0f)) +
        std::bit_cast<float>(std::bit_cast<std::uint32_t>(u) ^ (backwards << 31));
    const auto ease = static_cast<Ease>(lane.ease);
    if (lane.flags & kLaneRecord) {
        const Record& r = At(lane.index);
        ApplyDirect(r, Evaluate(ease, progress, r.overshoot, r.period));
    } else {
        // Eases without parameters ignore the overshoot and period.
        *static_cast<float*>(lane.out) =
            detail::Blend(lane.from, lane.to, Evaluate(ease, progress));
    }
    return true;
}

void TweenRunner::UpdateEntry(std::size_t i, float scaled, float unscaled) {
    // A copy, because a callback in Step may append to the list and move its storage.
    const Entry e = _active[i];
    Record& r = At(e.index);
    if (r.generation != e.generation || r.state != State::Alive)
        return;
    // Paused tweens too: a destroyed target ends its tweens whatever they are doing.
    if (r.tied && !ColdOf(r).target) {
        End(r);
        return;
    }
    if (r.paused)
        return;
    // A callback that throws ends only its own tween; the pass goes on with the next entry.
    try {
        Step(r, e.generation, r.unscaled ? unscaled : scaled);
    } catch (const std::exception& ex) {
        Fail(r, e.generation, ex.what());
    } catch (...) {
        Fail(r, e.generation, "unknown exception");
    }
    // Only a tween that survived its step may go back to a lane; after an end the slot may already
    // belong to another.
    if (r.kind >= Kind::Float && r.generation == e.generation)
        Admit(r);
}

void TweenRunner::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    if (_updating) {
        _world.log.Warning("TweenRunner::Update called from inside a tween callback; ignored");
        return;
    }
    _updating = true;
    // Written as a comparison so that NaN becomes 0, as a negative time does.
    const float scaled = scaledDeltaTime > 0 ? scaledDeltaTime : 0;
    const float unscaled = unscaledDeltaTime > 0 ? unscaledDeltaTime : 0;
    // Tweens made during the pass are appended and first advance at the next update. User
    // code runs only in UpdateEntry, which may append to _lanes: no reference into it is kept
    // across that call.
    const std::size_t n = _active.size();
    for (std::size_t i = 0; i < n; ++i) {
        Lane& lane = _lanes[i];
        if (lane.mode != Kind::None) {
            if (StepLane(lane, scaled, unscaled))
                continue;
            // The tween ends or calls back in this step, or its target is gone.
            Demote(At(lane.index), lane);
        }
        UpdateEntry(i, scaled, unscaled);
    }
    // Ended tweens leave stale entries, skipped above; they are dropped once they are a
    // quarter of the list, so that a frame with no ends does not walk the records twice.
    if ((_active.size() - _alive) * 4 > _active.size())
        CompactActive();
    _updating = false;
}

// Drops the entries whose tween has ended and keeps the rest in order. Each lane moves with its
// entry, and the record's slot is set anew, or End and Demote would reach another tween's lane.
// Update calls this above a quarter of stale entries: at 26 of 100, but not at 25.
void TweenRunner::CompactActive() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        const Entry e = _active[i];
        Record& r = At(e.index);
        if (r.generation != e.generation)
            continue;
        r.slot = static_cast<std::uint32_t>(kept);
        _active[kept] = e;
        _lanes[kept] = _lanes[i];
        ++kept;
    }
    _active.resize(kept);
    _lanes.resize(kept);
}

void TweenRunner::OnAfterRoutines() {
    Update(_world.time.deltaTime(), _world.time.unscaledDeltaTime());
}

// ---- by target, all ----

int TweenRunner::Kill(const engine::Object& target, bool complete) {
    int ended = 0;
    const std::size_t n = _active.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry e = _active[i];
        Record& r = At(e.index);
        // A tween that is already completing is passed over, so it is neither ended twice nor
        // counted.
        if (r.generation != e.generation || r.state != State::Alive || !r.tied ||
            ColdOf(r).target.Get() != &target)
            continue;
        if (complete)
            CompleteRecord(r);
        else
            End(r);
        ++ended;
    }
    return ended;
}

int TweenRunner::Complete(const engine::Object& target) {
    return Kill(target, true);
}

int TweenRunner::KillAll(bool complete) {
    int ended = 0;
    const std::size_t n = _active.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry e = _active[i];
        Record& r = At(e.index);
        if (r.generation != e.generation || r.state != State::Alive)
            continue;
        // An exception from a callback leaves this loop at once, and the tweens further down the
        // list are not ended.
        if (complete)
            CompleteRecord(r);
        else
            End(r);
        ++ended;
    }
    return ended;
}

// ---- the handle ----

TweenRunner* Tween::Runner() const {
    return TweenRunner::FindRunner(_runner);
}

std::pair<TweenRunner*, TweenRunner::Record*> TweenRunner::Lookup(const Tween& t) {
    TweenRunner* runner = t.Runner();
    if (!runner)
        return {nullptr, nullptr};
    Record* r = runner->Find(t._index, t._generation);
    // A tween whose target is gone reads as ended at once, not only from the next update.
    if (r && r->state == State::Alive && r->tied && !runner->ColdOf(*r).target) {
        // So even a query can end a tween. A completing one is left to finish its callbacks.
        runner->End(*r);
        r = nullptr;
    }
    return {runner, r};
}

// The handle's settings and controls pass through here, and a stale handle makes them do nothing.
// The tween must leave its lane before the edit, or the lane would go on stepping with its copy of
// the old values.
template <typename F>
void TweenRunner::Edit(const Tween& t, F&& edit) {
    auto [runner, r] = Lookup(t);
    if (r) {
        // Whatever the edit changes, the general path takes the next step.
        runner->Demote(*r);
        edit(*runner, *r);
    }
}

// Leaves the tween on its lane, so `read` should use only fields that the lane does not advance:
// the record's position and loop count may be behind.
template <typename R, typename F>
R TweenRunner::Read(const Tween& t, R none, F&& read) {
    auto [runner, r] = Lookup(t);
    return r ? read(*r) : none;
}

bool Tween::IsActive() const {
    return TweenRunner::Read(*this, false, [](const auto&) { return true; });
}

bool Tween::IsPlaying() const {
    return TweenRunner::Read(*this, false, [](const auto& r) {
        return r.state == TweenRunner::State::Alive && !r.paused;
    });
}

bool Tween::IsPaused() const {
    return TweenRunner::Read(*this, false, [](const auto& r) {
        return r.state == TweenRunner::State::Alive && r.paused;
    });
}

int Tween::CompletedLoops() const {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return 0;
    // With the loops ended on its lane since its last general step.
    const TweenRunner::Lane& lane = runner->_lanes[r->slot];
    // With 12 loops in the record and 3 more ended on the lane, the answer is 15. The sum is then
    // limited to the range of int.
    const std::int64_t loops =
        r->completedLoops + (lane.mode != TweenRunner::Kind::None ? lane.crossed : 0);
    return static_cast<int>(std::min<std::int64_t>(loops, std::numeric_limits<int>::max()));
}

Tween Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    TweenRunner::Edit(*this, [&](TweenRunner&, auto& r) {
        r.ease = ease;
        r.overshoot = overshootOrAmplitude;
        r.period = period;
    });
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
    TweenRunner::Edit(*this, [&](TweenRunner&, auto& r) {
        // Stored as -1 or as at least 1, so that the sign alone tells forever from a count. A
        // count lowered below the loops already done finishes the tween at the end of its present
        // loop.
        r.loops = loops < 0 ? -1 : std::max(loops, 1);
        r.yoyo = type == LoopType::Yoyo;
    });
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    TweenRunner::Edit(*this, [&](TweenRunner& runner, auto& r) {
        seconds = runner.SanitizeSeconds(seconds, "SetDelay", "delay");
        // Replaces what is left of an earlier delay rather than adding to it.
        if (!r.started)
            r.delayLeft = seconds;
    });
    return *this;
}

Tween Tween::SetUpdate(bool unscaled) {
    TweenRunner::Edit(*this, [&](TweenRunner&, auto& r) { r.unscaled = unscaled; });
    return *this;
}

Tween Tween::SetTarget(engine::Ref<engine::Object> target) {
    TweenRunner::Edit(*this, [&](TweenRunner& runner, auto& r) {
        // Read before the move below empties the parameter. The flag records that there was a
        // target, so that an empty reference later means a destroyed object and not an untied
        // tween.
        r.tied = static_cast<bool>(target);
        runner.ColdOf(r).target = std::move(target);
    });
    return *this;
}

Tween Tween::SetRelative(bool relative) {
    TweenRunner::Edit(*this, [&](TweenRunner&, auto& r) {
        if (!r.started)
            r.relative = relative;
    });
    return *this;
}

Tween Tween::SetSnapping(bool snapping) {
    TweenRunner::Edit(*this, [&](TweenRunner&, auto& r) { r.snapping = snapping; });
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) {
    TweenRunner::Edit(*this, [&](TweenRunner& runner, auto& r) {
        auto& c = runner.ColdOf(r);
        // When a running OnUpdate replaces itself, Call has already moved it out of this slot, so
        // the assignment does not destroy the function being run.
        c.onUpdate = std::move(callback);
        ++c.callbackEdits;
        runner.NoteCallbacks(r);
    });
    return *this;
}

Tween Tween::OnStepComplete(std::function<void()> callback) {
    TweenRunner::Edit(*this, [&](TweenRunner& runner, auto& r) {
        auto& c = runner.ColdOf(r);
        c.onStepComplete = std::move(callback);
        ++c.callbackEdits;
        runner.NoteCallbacks(r);
    });
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) {
    TweenRunner::Edit(*this, [&](TweenRunner& runner, auto& r) {
        // Once the tween runs its OnComplete the slot is spent; a new one would never run.
        if (r.state == TweenRunner::State::Alive)
            runner.ColdOf(r).onComplete = std::move(callback);
    });
    return *this;
}

void Tween::Kill(bool complete) {
    TweenRunner::Edit(*this, [&](TweenRunner& runner, auto& r) {
        if (complete)
            runner.CompleteRecord(r);
        else
            runner.KillRecord(r);
    });
}

void Tween::Complete() {
    TweenRunner::Edit(*this, [](TweenRunner& runner, auto& r) { runner.CompleteRecord(r); });
}

void Tween::Pause() {
    // Holds the delay too, because UpdateEntry returns before Step. A paused tween stays off its
    // lane until it is played and has taken a general step.
    TweenRunner::Edit(*this, [](TweenRunner&, auto& r) { r.paused = true; });
}

void Tween::Play() {
    TweenRunner::Edit(*this, [](TweenRunner&, auto& r) { r.paused = false; });
}

void Tween::TogglePause() {
    TweenRunner::Edit(*this, [](TweenRunner&, auto& r) { r.paused = !r.paused; });
}

}  // namespace breakroom::platform::tween
