#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>

namespace breakroom::platform::tween {

namespace {
// Handles name their runner by serial, so that a handle that outlives its world finds none.
std::atomic<std::uint32_t> g_nextSerial{1};
thread_local std::vector<TweenRunner*> t_runners;
}  // namespace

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
    std::erase(t_runners, this);
    // Ends every tween without its callbacks; the records' destructors free the rest.
    for (auto& chunk : _chunks) {
        for (std::size_t i = 0; i < kChunkSize; ++i) {
            Record& r = chunk[i];
            if (r.value) {
                r.value->~TweenValue();
                r.value = nullptr;
            }
        }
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

void TweenRunner::Grow() {
    const auto first = static_cast<std::uint32_t>(Capacity());
    _chunks.push_back(std::make_unique<Record[]>(kChunkSize));
    const std::size_t total = Capacity();
    _free.reserve(total);
    // Lowest index on top, so that slots are handed out in order.
    for (std::size_t i = kChunkSize; i > 0; --i) {
        auto index = static_cast<std::uint32_t>(first + i - 1);
        At(index).index = index;
        _free.push_back(index);
    }
    if (_active.capacity() < total)
        _active.reserve(total);
}

float TweenRunner::SanitizeSeconds(float seconds, const char* what, const char* field) {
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
    r.value = nullptr;
    r.hasOnUpdate = false;
    r.hasOnStepComplete = false;
    r.callbackEdits = 0;
    // Between updates stale entries are dropped before the list would have to grow.
    if (!_updating && _active.size() == _active.capacity())
        CompactActive();
    _active.push_back({index, r.generation});
    ++_alive;
    return {Tween(_serial, index, r.generation), &r};
}

Tween TweenRunner::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    if (!callback)
        return Refuse("DelayedCall");
    Slot slot = Allocate("DelayedCall", delay, "delay");
    slot.record->unscaled = unscaled;
    slot.record->onComplete = std::move(callback);
    return slot.handle;
}

TweenRunner::Record* TweenRunner::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= Capacity())
        return nullptr;
    Record& r = At(index);
    if (r.generation != generation || (r.state != State::Alive && r.state != State::Completing))
        return nullptr;
    return &r;
}

// ---- ending ----

void TweenRunner::Reclaim(Record& r) {
    r.state = State::Free;
    if (r.value) {
        r.value->~TweenValue();
        r.value = nullptr;
    }
    r.target.Reset();
    r.tied = false;
    // Destroying the callbacks may run destructors of their captures; the record is already
    // free, so whatever they do cannot reach it.
    r.onUpdate = nullptr;
    r.onStepComplete = nullptr;
    r.onComplete = nullptr;
    _free.push_back(r.index);
}

void TweenRunner::End(Record& r) {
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
    if (r.generation == generation && (r.state == State::Alive || r.state == State::Completing))
        End(r);
}

bool TweenRunner::Call(Record& r, std::function<void()> Record::*callback,
                       std::uint32_t generation) {
    std::function<void()>& slot = r.*callback;
    if (!slot)
        return true;
    // Run a moved-out copy: the callback may replace or clear itself, or end its tween.
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    const std::uint32_t edits = r.callbackEdits;
    fn();
    if (r.generation != generation)
        return false;
    if (r.callbackEdits == edits)
        slot = std::move(fn);
    NoteCallbacks(r);
    return true;
}

// ---- progress ----

float TweenRunner::LoopProgress(const Record& r) const {
    float u = r.position / r.duration;
    if (r.yoyo && (r.completedLoops & 1))
        u = 1 - u;
    return Evaluate(r.ease, u, r.overshoot, r.period);
}

float TweenRunner::FinalProgress(const Record& r) {
    // The last loop: the loop count's last one, or the present one when looping forever.
    const std::int64_t last = r.loops > 0 ? r.loops - 1 : r.completedLoops;
    return r.yoyo && (last & 1) ? 0.0f : 1.0f;
}

void TweenRunner::Finish(Record& r, float t) {
    const std::uint32_t generation = r.generation;
    r.state = State::Completing;
    r.completedLoops = r.loops > 0 ? r.loops : r.completedLoops + 1;
    if (r.value)
        r.value->Apply(t, r.snapping);
    Call(r, &Record::onUpdate, generation);
    Call(r, &Record::onStepComplete, generation);
    std::function<void()> done = std::move(r.onComplete);
    r.onComplete = nullptr;
    if (done)
        done();
    End(r);
}

void TweenRunner::CompleteRecord(Record& r) {
    if (r.state != State::Alive)
        return;
    if (r.tied && !r.target) {
        End(r);
        return;
    }
    const std::uint32_t generation = r.generation;
    Busy busy(*this, r);
    try {
        if (!r.started) {
            r.started = true;
            r.delayLeft = 0;
            if (r.value) {
                r.value->Start(r.relative);
                if (r.generation != generation)
                    return;
            }
        }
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
        dt = -r.delayLeft;
        r.delayLeft = 0;
    } else if (r.started && !(dt > 0) && r.duration > 0) {
        return;  // no time passed (a paused time scale): nothing moves
    }
    Busy busy(*this, r);
    if (!r.started) {
        r.started = true;
        if (r.value) {
            r.value->Start(r.relative);
            if (r.generation != generation)
                return;
        }
    }
    bool looped = false;
    if (!(r.duration > 0)) {
        Finish(r, FinalProgress(r));
        return;
    }
    r.position += dt;
    if (r.position >= r.duration) {
        // Whole loops crossed by this step, counted at once so that a long frame over short
        // loops costs no more than any other.
        const double crossed = std::floor(static_cast<double>(r.position) / r.duration);
        if (r.loops > 0 && static_cast<double>(r.completedLoops) + crossed >= r.loops) {
            Finish(r, FinalProgress(r));
            return;
        }
        const auto whole = static_cast<std::int64_t>(
            std::min(crossed, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
        r.completedLoops =
            std::min(r.completedLoops + whole, std::numeric_limits<std::int64_t>::max() / 2);
        r.position = std::fmod(r.position, r.duration);
        looped = true;
    }
    if (r.value) {
        r.value->Apply(LoopProgress(r), r.snapping);
        if (r.generation != generation)
            return;
    }
    if (r.hasOnUpdate && !Call(r, &Record::onUpdate, generation))
        return;
    if (looped && r.hasOnStepComplete)
        Call(r, &Record::onStepComplete, generation);
}

void TweenRunner::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    if (_updating) {
        _world.log.Warning("TweenRunner::Update called from inside a tween callback; ignored");
        return;
    }
    _updating = true;
    const float scaled = scaledDeltaTime > 0 ? scaledDeltaTime : 0;
    const float unscaled = unscaledDeltaTime > 0 ? unscaledDeltaTime : 0;
    // Tweens made during the pass are appended and first advance at the next update.
    const std::size_t n = _active.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry e = _active[i];
        Record& r = At(e.index);
        if (r.generation != e.generation || r.state != State::Alive)
            continue;
        // Paused tweens too: a destroyed target ends its tweens whatever they are doing.
        if (r.tied && !r.target) {
            End(r);
            continue;
        }
        if (r.paused)
            continue;
        try {
            Step(r, e.generation, r.unscaled ? unscaled : scaled);
        } catch (const std::exception& ex) {
            Fail(r, e.generation, ex.what());
        } catch (...) {
            Fail(r, e.generation, "unknown exception");
        }
    }
    CompactActive();
    _updating = false;
}

void TweenRunner::CompactActive() {
    std::erase_if(_active, [this](const Entry& e) {
        const Record& r = At(e.index);
        return r.generation != e.generation;
    });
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
        if (r.generation != e.generation || r.state != State::Alive || !r.tied ||
            r.target.Get() != &target)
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
    if (r && r->state == State::Alive && r->tied && !r->target) {
        runner->End(*r);
        r = nullptr;
    }
    return {runner, r};
}

bool Tween::IsActive() const {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return false;
    return true;
}

bool Tween::IsPlaying() const {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return false;
    return r->state == TweenRunner::State::Alive && !r->paused;
}

bool Tween::IsPaused() const {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return false;
    return r->state == TweenRunner::State::Alive && r->paused;
}

int Tween::CompletedLoops() const {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return 0;
    return static_cast<int>(
        std::min<std::int64_t>(r->completedLoops, std::numeric_limits<int>::max()));
}

Tween Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return *this;
    r->ease = ease;
    r->overshoot = overshootOrAmplitude;
    r->period = period;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return *this;
    r->loops = loops < 0 ? -1 : std::max(loops, 1);
    r->yoyo = type == LoopType::Yoyo;
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return *this;
    seconds = runner->SanitizeSeconds(seconds, "SetDelay", "delay");
    if (!r->started)
        r->delayLeft = seconds;
    return *this;
}

Tween Tween::SetUpdate(bool unscaled) {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return *this;
    r->unscaled = unscaled;
    return *this;
}

Tween Tween::SetTarget(engine::Ref<engine::Object> target) {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return *this;
    r->tied = static_cast<bool>(target);
    r->target = std::move(target);
    return *this;
}

Tween Tween::SetRelative(bool relative) {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return *this;
    if (!r->started)
        r->relative = relative;
    return *this;
}

Tween Tween::SetSnapping(bool snapping) {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return *this;
    r->snapping = snapping;
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return *this;
    r->onUpdate = std::move(callback);
    ++r->callbackEdits;
    TweenRunner::NoteCallbacks(*r);
    return *this;
}

Tween Tween::OnStepComplete(std::function<void()> callback) {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return *this;
    r->onStepComplete = std::move(callback);
    ++r->callbackEdits;
    TweenRunner::NoteCallbacks(*r);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return *this;
    // Once the tween runs its OnComplete the slot is spent; a new one would never run.
    if (r->state == TweenRunner::State::Alive)
        r->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return;
    if (complete)
        runner->CompleteRecord(*r);
    else
        runner->KillRecord(*r);
}

void Tween::Complete() {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return;
    runner->CompleteRecord(*r);
}

void Tween::Pause() {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return;
    r->paused = true;
}

void Tween::Play() {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return;
    r->paused = false;
}

void Tween::TogglePause() {
    auto [runner, r] = TweenRunner::Lookup(*this);
    if (!r)
        return;
    r->paused = !r->paused;
}

}  // namespace breakroom::platform::tween
