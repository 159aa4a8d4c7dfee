#pragma once
// TweenRunner: the value-animation library's per-world service. It owns every tween of its
// world (pooled records named by Tween handles) and advances them once per frame, after the
// routines and before LateUpdate, each tween on scaled or unscaled time. Get it with
// world.Service<TweenRunner>(); Init() is optional and safe to call any number of times.
//
//   auto& tweens = world.Service<TweenRunner>().Init();
//   tweens.To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.5f)
//       .SetEase(Ease::InQuad)
//       .OnComplete([&] { player.Stop(); });
//   tweens.DelayedCall(0.1f, [&] { Next(); }, /*unscaled=*/true);
//
// Order: tweens advance in the order they were made; one made during an update (in a
// callback) first advances at the next update. Time: a tween made during a frame before the
// runner's update (in Update, in a routine) advances by that whole frame. Steady-state frames
// allocate nothing: records, their values and callbacks are set up when a tween is made, the
// update only reads and writes them. Main thread only.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenValue.h"

namespace breakroom::platform::tween {

// The value types the fast pointer form of To writes directly.
template <typename T>
concept DirectValue =
    std::same_as<T, float> || std::same_as<T, engine::Vec2> || std::same_as<T, engine::Vec3>;

// The library's defaults, applied to each tween as it is made.
struct TweenSettings {
    Ease defaultEase = Ease::OutQuad;
    float defaultOvershootOrAmplitude = kDefaultOvershoot;
    float defaultPeriod = 0;
    // Whether new tweens run on unscaled time.
    bool defaultUnscaled = false;
    // Tweens made room for by Init, so that the first ones made need no allocation.
    std::size_t capacity = 256;
};

class TweenRunner final : public engine::WorldService {
public:
    explicit TweenRunner(engine::World& world);
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Sets the library up with `settings` the first time; later calls change nothing (use the
    // setters below to change a default). Returns the runner, for chaining.
    TweenRunner& Init(const TweenSettings& settings = {});
    bool IsInitialized() const { return _initialized; }
    const TweenSettings& settings() const { return _settings; }
    // The ease new tweens take (OutQuad unless changed).
    void SetDefaultEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot,
                        float period = 0);
    void SetDefaultUnscaled(bool unscaled) { _settings.defaultUnscaled = unscaled; }

    // Animates a value read by `getter` and written by `setter` from the value the getter
    // reads when the tween starts (after its delay) to `end`, over `duration` seconds (negative
    // or NaN counts as 0, logged; 0 jumps to the end at the first update). The value type is
    // what the getter returns: float, std::int32_t (blended in double precision and rounded
    // halves to even), Vec2, Vec3, Color, or Quat (turns along the shorter arc).
    // An empty getter or setter is refused (logged) with an empty handle. The getter and
    // setter must stay valid while the tween lives: capture only what outlives it, or tie the
    // tween to its target with SetTarget.
    template <typename Getter, typename Setter>
    requires std::invocable<Getter&> && BlendValue<std::decay_t<std::invoke_result_t<Getter&>>>
        Tween To(Getter getter, Setter setter,
                 std::type_identity_t<std::decay_t<std::invoke_result_t<Getter&>>> end,
                 float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        std::function<T()> get(std::move(getter));
        std::function<void(T)> set(std::move(setter));
        if (!get || !set)
            return Refuse("To");
        return Make<BlendTween<T>>("To", duration, std::move(get), std::move(set), end);
    }

    // The fast form of To for a float, Vec2 or Vec3 held in memory: reads the start value from
    // `*value` when the tween starts and writes each step straight through the pointer, with
    // no call in between. A null pointer is refused (logged) with an empty handle. The value
    // must stay where it is while the tween lives: tie the tween to its owner with SetTarget.
    template <DirectValue T>
    Tween To(T* value, std::type_identity_t<T> end, float duration) {
        if (!value)
            return Refuse("To");
        Slot slot = Allocate("To", duration);
        Record& r = *slot.record;
        r.kind = KindOf<T>();
        r.out = value;
        r.to = Widen(end);
        return slot.handle;
    }

    // Animates from `from` to `to` over `duration` seconds, handing each step's value to
    // `onValue` (To with a getter that reads `from`).
    template <BlendValue T>
    Tween Value(T from, std::type_identity_t<T> to, float duration,
                std::type_identity_t<std::function<void(T)>> onValue) {
        if (!onValue)
            return Refuse("Value");
        return Make<BlendTween<T>>(
            "Value", duration, [from] { return from; }, std::move(onValue), to);
    }

    // Punches a value read by `getter` and written by `setter` (float, Vec2 or Vec3): it
    // swings around the value it had at the start by up to `strength`, `vibrato` times over
    // `duration` seconds, going back past the start by `elasticity` (0..1) of each swing, and
    // ends exactly on the start value (see PunchWave). Punches start with the Linear ease,
    // whatever the default: the wave is their shape.
    template <typename Getter, typename Setter>
    requires std::invocable<Getter&> && PunchValue<std::decay_t<std::invoke_result_t<Getter&>>>
        Tween Punch(Getter getter, Setter setter,
                    std::type_identity_t<std::decay_t<std::invoke_result_t<Getter&>>> strength,
                    float duration, int vibrato = 10, float elasticity = 1) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        std::function<T()> get(std::move(getter));
        std::function<void(T)> set(std::move(setter));
        if (!get || !set)
            return Refuse("Punch");
        Tween t = Make<PunchTween<T>>("Punch", duration, std::move(get), std::move(set), strength,
                                      vibrato, elasticity);
        return t.SetEase(Ease::Linear);
    }

    // Calls `callback` after `delay` seconds of scaled time, or of unscaled time with
    // `unscaled`. The call is the tween's OnComplete: killing the tween cancels it, completing
    // it calls it at once. An empty callback is refused (logged) with an empty handle. Tie the
    // call to the object it reaches (SetTarget) so that it is dropped if that object goes.
    Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);

    // Kills every tween tied to `target` (see Tween::SetTarget), completing each first with
    // `complete`. Returns how many were ended.
    int Kill(const engine::Object& target, bool complete = false);
    // Completes every tween tied to `target`. Returns how many were completed.
    int Complete(const engine::Object& target);
    // Kills every tween, completing each first with `complete`. Returns how many were ended.
    int KillAll(bool complete = false);

    // Tweens that have been made and have not ended.
    std::size_t ActiveCount() const { return _alive; }
    // Tween records made so far (the pool only grows).
    std::size_t Capacity() const { return _chunks.size() * kChunkSize; }

    // Advances every playing tween by its own kind of time: `scaledDeltaTime` or
    // `unscaledDeltaTime` seconds. The world calls it every frame; hosts and tests may call it
    // between frames. A call from inside a tween callback is refused (logged).
    void Update(float scaledDeltaTime, float unscaledDeltaTime);

    void OnAfterRoutines() override;

private:
    friend class Tween;

    enum class State : std::uint8_t {
        Free,        // in the pool
        Alive,       // waiting out its delay or playing (or paused)
        Completing,  // running its last callbacks
        Dead,        // ended, handles stale; back in the pool once no callback of it runs
    };

    // What a record animates: nothing (a delayed call), a TweenValue in its cold part, or a
    // value written straight through `out`.
    enum class Kind : std::uint8_t { None, Object, Float, Vec2, Vec3 };

    static constexpr std::size_t kValueStorage = 112;
    static constexpr std::size_t kChunkSize = 256;

    // The part of a tween the update reads and writes every frame, kept small so that the
    // records of the running tweens lie close together.
    struct Record {
        std::uint32_t generation = 1;
        std::uint32_t index = 0;
        std::uint32_t slot = 0;  // its entry in _active and _lanes while it is alive
        State state = State::Free;
        std::uint8_t busy = 0;  // nesting of user code running for this record
        Kind kind = Kind::None;
        bool paused = false;
        bool unscaled = false;
        bool started = false;
        bool yoyo = false;
        bool relative = false;
        bool snapping = false;
        bool tied = false;
        bool hasOnUpdate = false;
        bool hasOnStepComplete = false;
        std::int32_t loops = 1;  // -1 forever
        Ease ease = Ease::Linear;
        std::int64_t completedLoops = 0;
        // The TweenValue (Kind::Object) or the value written (the direct kinds).
        void* out = nullptr;
        float duration = 0;
        float delayLeft = 0;
        float position = 0;  // seconds into the present loop (the lane's while it runs there)
        float overshoot = kDefaultOvershoot;
        float period = 0;
        // Start and end of a direct value (the unused axes stay 0).
        engine::Vec3 from{};
        engine::Vec3 to{};
    };

    // The rest, touched only when a tween is set up, calls back or ends, or is tied.
    struct Cold {
        alignas(16) unsigned char storage[kValueStorage];
        engine::Ref<engine::Object> target;
        std::uint32_t callbackEdits = 0;
        std::function<void()> onUpdate;
        std::function<void()> onStepComplete;
        std::function<void()> onComplete;
    };

    template <typename T>
    static constexpr Kind KindOf() {
        if constexpr (std::same_as<T, float>)
            return Kind::Float;
        else if constexpr (std::same_as<T, engine::Vec2>)
            return Kind::Vec2;
        else
            return Kind::Vec3;
    }
    static engine::Vec3 Widen(float v) { return {v, 0, 0}; }
    static engine::Vec3 Widen(engine::Vec2 v) { return {v.x, v.y, 0}; }
    static engine::Vec3 Widen(engine::Vec3 v) { return v; }

    struct Entry {
        std::uint32_t index;
        std::uint32_t generation;
    };

    // The fast path: a direct value inside its loop that runs no user code on a step (started,
    // playing, no OnUpdate) is moved from its lane alone, a dense 32-byte copy of what such a
    // step reads, without the record. Lanes lie beside _active, entry for entry, so tweens
    // still advance in the order they were made. A lane runs from the end of its tween's
    // general step (Admit) until anything could change what the next step does: any setter,
    // pause or kill through a handle, completing, ending, the end of the loop, a destroyed
    // target (Demote, which hands the position back to the record). The general path then
    // takes the next step and admits the tween again; both paths run the same arithmetic.
    struct Lane {
        void* out = nullptr;
        float position = 0;
        float duration = 0;
        float from = 0;  // the x axis; lanes with kLaneRecord read the record's values instead
        float to = 0;
        std::uint32_t index = 0;  // the record
        Kind mode = Kind::None;   // the value's kind; None: the entry takes the general path
        std::uint8_t flags = 0;
        std::uint8_t ease = 0;
        std::uint8_t crossed = 0;  // loops ended on the lane, not yet counted in the record
    };
    // 32 bytes with 64-bit pointers (28 where pointers are 32-bit, as in the browser build).
    static_assert(sizeof(Lane) == 24 + sizeof(void*));
    static constexpr std::uint8_t kLaneUnscaled = 1;
    static constexpr std::uint8_t kLaneBackwards = 2;  // a yoyo's odd loop
    static constexpr std::uint8_t kLaneTied = 4;       // checks its target first
    // A vector, a snapping value or an ease with parameters: the step reads the record's
    // values and parameters (not its position).
    static constexpr std::uint8_t kLaneRecord = 8;
    static constexpr std::uint8_t kLaneYoyo = 16;
    // Loops forever with no OnStepComplete: the end of a loop is crossed on the lane.
    static constexpr std::uint8_t kLaneWraps = 32;

    // Marks user code running for a record, so that the record is not reused under it.
    struct Busy;

    struct Slot {
        Tween handle;
        Record* record;
    };

    template <typename V, typename... Args>
    Tween Make(const char* what, float duration, Args&&... args) {
        static_assert(sizeof(V) <= kValueStorage, "tween value too large for its record");
        static_assert(alignof(V) <= alignof(std::max_align_t));
        Slot slot = Allocate(what, duration);
        try {
            slot.record->out = new (ColdOf(*slot.record).storage) V(std::forward<Args>(args)...);
            slot.record->kind = Kind::Object;
        } catch (...) {
            KillRecord(*slot.record);
            throw;
        }
        return slot.handle;
    }

    static TweenRunner* FindRunner(std::uint32_t serial);
    // Runs `edit(runner, record)` on the live record a handle names; nothing when none.
    template <typename F>
    static void Edit(const Tween& t, F&& edit);
    // `read(runner, record)` of the live record a handle names, or `none`.
    template <typename R, typename F>
    static R Read(const Tween& t, R none, F&& read);
    Slot Allocate(const char* what, float duration, const char* field = "duration");
    // The runner and the live record a handle names; nullptr for either when there is none.
    static std::pair<TweenRunner*, Record*> Lookup(const Tween& t);
    Tween Refuse(const char* what);
    void Grow();
    Record& At(std::uint32_t index) { return _chunks[index / kChunkSize][index % kChunkSize]; }
    Cold& ColdAt(std::uint32_t index) { return _cold[index / kChunkSize][index % kChunkSize]; }
    Cold& ColdOf(const Record& r) { return ColdAt(r.index); }
    static TweenValue* ValueOf(const Record& r) {
        return r.kind == Kind::Object ? static_cast<TweenValue*>(r.out) : nullptr;
    }
    // Reads the start value of a direct value (Kind::Float, Vec2, Vec3).
    static void StartDirect(Record& r);
    // Writes a direct value at eased progress t, as BlendTween does.
    static void ApplyDirect(const Record& r, float t);
    void DestroyValue(Record& r);
    // Reads the start value, whatever the kind; false when the tween ended meanwhile.
    bool Start(Record& r, std::uint32_t generation);
    // Sets the value at eased progress t, whatever the kind.
    void Apply(Record& r, float t);
    // The live record of a handle (alive or completing), or nullptr.
    Record* Find(std::uint32_t index, std::uint32_t generation);
    float SanitizeSeconds(float seconds, const char* what, const char* field);

    void Step(Record& r, std::uint32_t generation, float dt);
    void Finish(Record& r, float t);
    void CompleteRecord(Record& r);
    void KillRecord(Record& r);
    void End(Record& r);
    void Reclaim(Record& r);
    void Fail(Record& r, std::uint32_t generation, const char* what);
    bool Call(Record& r, std::function<void()> Cold::*callback, std::uint32_t generation);
    void NoteCallbacks(Record& r) {
        const Cold& c = ColdOf(r);
        r.hasOnUpdate = static_cast<bool>(c.onUpdate);
        r.hasOnStepComplete = static_cast<bool>(c.onStepComplete);
    }
    static float LoopProgress(const Record& r) {
        float u = r.position / r.duration;
        if (r.yoyo && (r.completedLoops & 1))
            u = 1 - u;
        return Evaluate(r.ease, u, r.overshoot, r.period);
    }
    static float FinalProgress(const Record& r);
    void CompactActive();
    // Moves a running tween onto its lane when its state allows (see Lane), else keeps it off.
    void Admit(Record& r);
    // Takes a live tween off its lane, handing the lane's position and loops back to the record.
    void Demote(Record& r) { Demote(r, _lanes[r.slot]); }
    static void Demote(Record& r, Lane& lane) {
        if (lane.mode != Kind::None) {
            r.position = lane.position;
            r.completedLoops += lane.crossed;
            lane.crossed = 0;
            lane.mode = Kind::None;
        }
    }
    // One step of a tween on its lane; false when the general path must take it instead (the
    // lane is left as it was).
    bool StepLane(Lane& lane, float scaled, float unscaled);
    // An entry of the update that is not on its lane: the checks and the general step.
    void UpdateEntry(std::size_t i, float scaled, float unscaled);

    engine::World& _world;
    std::uint32_t _serial;
    TweenSettings _settings;
    bool _initialized = false;
    bool _updating = false;
    std::size_t _alive = 0;
    std::vector<std::unique_ptr<Record[]>> _chunks;
    std::vector<std::unique_ptr<Cold[]>> _cold;  // beside _chunks, chunk for chunk
    std::vector<std::uint32_t> _free;
    std::vector<Entry> _active;  // creation order; stale entries until compacted
    std::vector<Lane> _lanes;    // beside _active, entry for entry
};

}  // namespace breakroom::platform::tween
