/*
 * Plays the round through a small state machine that Update steps once per frame: Idle waits for a
 * throwable ball, Reacting counts down, Dragging moves the finger, and Holding keeps it still
 * before lifting. When the countdown ends, Plan turns the wanted flight into two screen points,
 * start and end of the drag. It relies on PlanLaunch, which simulates candidate flights and
 * bisects the speed, and then adds the skill's errors. Touch is the single way out to the pointer
 * feed and remembers the finger's place, so OnDisable can lift it there.
 */
#include "game/minigames/papertoss/PaperTossBot.h"

#include <algorithm>
#include <cmath>

#include "game/flow/MinigameBots.h"
#include "game/minigames/gadgets/ContactGadgets.h"
#include "game/minigames/gadgets/MouseDragWithDirection.h"
#include "game/minigames/gadgets/ShootObject.h"
#include "game/minigames/papertoss/PaperTossGame.h"
#include "platform/camera/Camera.h"
#include "platform/engine/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"

namespace breakroom::game {

using platform::engine::Vec2;
using platform::engine::Vec3;
using platform::pointer::PointerPhase;

namespace {

// The launch angles tried, degrees above the horizontal, the preferred first.
constexpr float kAngles[] = {55, 50, 60, 45, 65, 40, 70, 35, 75};
// Upper end of the speed search. The power error is applied afterwards, so an actual throw may
// exceed it: at skill 0 and the default 0.15, by up to 15%, or 18.4.
constexpr float kMaxSpeed = 16;
// Seconds a planned flight is followed at most.
constexpr float kMaxFlight = 4;
// How close to home (metres) and how slow (metres per second) the launcher must be.
constexpr float kHomeDistance = 0.03f;
constexpr float kHomeSpeed = 0.05f;

// A number in -1..1, small ones likelier than large ones.
float Triangular(platform::engine::Random& r) {
    // Takes two draws from the generator per call, which matters for replaying a seed.
    return r.Value() - r.Value();
}

}  // namespace

// A skill that is NaN or infinite counts as 0; std::clamp alone would let a NaN through into the
// timer and the launch.
float PaperTossBot::Skill() const {
    return std::isfinite(skill) ? std::clamp(skill, 0.0f, 1.0f) : 0.0f;
}

// Being disabled in mid-drag would leave the pointer pressed, so the finger is lifted where it
// last was. Going back to Idle makes a re-enabled bot start a fresh throw instead of resuming a
// drag without a touch.
void PaperTossBot::OnDisable() {
    if (_touching)
        Touch(PointerPhase::Up, _fingerAt);
    _touching = false;
    _phase = Phase::Idle;
}

void PaperTossBot::Touch(PointerPhase phase, Vec2 at) {
    platform::pointer::FeedPointer(world(), pointerId, phase, at);
    _fingerAt = at;
}

// Gives (0, 0) when the world has no main camera.
Vec2 PaperTossBot::ToScreen(Vec2 w) const {
    platform::camera::Camera* cam = platform::camera::Camera::main(world());
    if (!cam)
        return {};
    const Vec3 s = cam->WorldToScreenPoint({w.x, w.y, 0});
    return {s.x, s.y};
}

// Requires the launcher to be near home and slow at once: a launcher swinging on its spring passes
// through home at speed, and one at the far end of a swing is slow but away.
bool PaperTossBot::CanThrow() const {
    const PaperTossGame* g = game.Get();
    if (!g || g->decided() || g->ballsLeft() <= 0 || g->ballsInFlight() > 0)
        return false;
    const MouseDragWithDirection* launcher = g->launcher.Get();
    if (!launcher || !launcher->isActiveAndEnabled() || !launcher->initialPositionSet())
        return false;
    const Vec3 p = launcher->transform().position();
    const Vec3 home = launcher->initialPosition();
    return Vec2::Distance({p.x, p.y}, {home.x, home.y}) < kHomeDistance &&
           launcher->springVelocity().Magnitude() < kHomeSpeed;
}

// Tries the angles in order and takes the first that can reach the target, at the lowest speed
// that does. On false, `velocity` is left as it was.
bool PaperTossBot::PlanLaunch(Vec2 from, Vec2 target, Vec2& velocity) const {
    auto& physics = world().Service<platform::physics2d::PhysicsWorld2D>();
    const Vec2 gravity = physics.gravity();
    const float dt = world().time.fixedDeltaTime();
    // The fan's zone and push (an acceleration: the pusher scales its force by the mass).
    Vec2 zoneMin, zoneMax, push;
    bool hasZone = false;
    const PaperTossGame* g = game.Get();
    if (const BodyPusher2D* fan = g ? g->fan.Get() : nullptr) {
        if (const auto* box = fan->GetComponent<platform::physics2d::BoxCollider2D>()) {
            const Vec3 c = fan->transform().position();
            const Vec3 s = fan->transform().lossyScale();
            // The absolute value keeps the half size positive under a mirrored (negative) scale;
            // otherwise zoneMin and zoneMax would change places and no point would lie inside.
            const Vec2 half{std::fabs(box->size.x * s.x) * 0.5f,
                            std::fabs(box->size.y * s.y) * 0.5f};
            const Vec2 centre{c.x + box->offset.x * s.x, c.y + box->offset.y * s.y};
            zoneMin = centre - half;
            zoneMax = centre + half;
            push = fan->forceDirection * (fan->forceMagnitude / 30.0f);
            hasZone = true;
        }
    }
    // Where the flight comes down through the target's height: the x there, or nothing when it
    // never gets that high.
    auto landingX = [&](Vec2 v, float& x) {
        Vec2 p = from;
        bool wasAbove = p.y > target.y;
        const int steps = static_cast<int>(kMaxFlight / dt);
        for (int i = 0; i < steps; ++i) {
            Vec2 a = gravity;
            if (hasZone && p.x >= zoneMin.x && p.x <= zoneMax.x && p.y >= zoneMin.y &&
                p.y <= zoneMax.y)
                a += push;
            // Velocity is stepped before position, and the new velocity moves the ball. Swapping
            // the two would shift the landing point away from the one the physics produces.
            v += a * dt;
            const Vec2 next = p + v * dt;
            const bool above = next.y > target.y;
            // Counts the crossing on the way down, after the path has been above the target; the
            // rising crossing is ignored. The landing x is interpolated within the step: falling
            // from 1.1 to 0.9 past a target at 1.0 gives f = 0.5, halfway between the two x
            // values.
            if (wasAbove && !above && v.y < 0) {
                const float f = (p.y - target.y) / std::max(1e-6f, p.y - next.y);
                x = p.x + (next.x - p.x) * f;
                return true;
            }
            wasAbove = wasAbove || above;
            p = next;
        }
        return false;
    };
    for (float angle : kAngles) {
        const float rad = angle * platform::engine::kDeg2Rad;
        const Vec2 dir{std::cos(rad) * (target.x >= from.x ? 1.0f : -1.0f), std::sin(rad)};
        // Faster throws come down farther: bisect the speed.
        float lo = 0.5f, hi = kMaxSpeed, x = 0;
        // Multiplying by dir.x makes "short of the target" negative in both directions. Throwing
        // left at x = 0, a landing at 0.5 gives 0.5 times a negative number, so it is short. An
        // angle that falls short even at top speed is skipped.
        if (!landingX(dir * hi, x) || (x - target.x) * dir.x < 0)
            continue;
        // `hi` is at each step a speed known to reach the target and `lo` one taken as too slow,
        // which includes flights that never rise to its height. That is why `hi` is the answer.
        for (int i = 0; i < 40; ++i) {
            const float mid = 0.5f * (lo + hi);
            if (landingX(dir * mid, x) && (x - target.x) * dir.x >= 0) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        velocity = dir * hi;
        return true;
    }
    return false;
}

bool PaperTossBot::Plan() {
    const PaperTossGame* g = game.Get();
    const MouseDragWithDirection* launcher = g ? g->launcher.Get() : nullptr;
    const platform::engine::SceneObject* opening = g ? g->opening.Get() : nullptr;
    const ShootObject* shooter = world().FindFirstObjectByType<ShootObject>();
    // Written as !(x > 0) so that a NaN multiplier is refused along with zero and negative ones;
    // the pull is divided by it below.
    if (!launcher || !opening || !shooter || !(shooter->velocityMultiplier > 0))
        return false;
    const Vec3 home3 = launcher->initialPosition();
    const Vec2 home{home3.x, home3.y};
    const Vec3 o = opening->transform().position();
    const Vec2 target{o.x, o.y};
    // The ball leaves from where it is let go, which depends on the pull: settle it.
    Vec2 velocity;
    Vec2 release = home;
    // Each round plans from the latest release point, then moves that point by the pull the new
    // velocity needs. With a multiplier of 10, a velocity of (6, 8) releases the ball 0.6 left of
    // and 0.8 below home.
    for (int i = 0; i < 4; ++i) {
        if (!PlanLaunch(release, target, velocity))
            return false;
        release = home - velocity / shooter->velocityMultiplier;
    }
    // At skill 0.7 a share of 0.3 of the errors remains: with the defaults, under 2.7 degrees of
    // aim and 4.5% of power either way. The draws are made at skill 1 too, so skill does not
    // change how many are used here.
    const float miss = 1 - Skill();
    platform::engine::Random& random = world().random;
    const float aim = Triangular(random) * aimErrorDegrees * miss * platform::engine::kDeg2Rad;
    const float power = 1 + Triangular(random) * powerError * miss;
    const float c = std::cos(aim), s = std::sin(aim);
    velocity = Vec2{c * velocity.x - s * velocity.y, s * velocity.x + c * velocity.y} * power;
    _plannedLaunch = velocity;
    // Taken from the velocity with its errors, so the drag itself is off, just as a person's would
    // be.
    const Vec2 pull = velocity / shooter->velocityMultiplier;
    const Vec3 offset = launcher->offset;
    // The launcher sits at the finger plus its offset: the finger goes where that puts it.
    _dragFrom = ToScreen(home - Vec2{offset.x, offset.y});
    _dragTo = ToScreen(home - pull - Vec2{offset.x, offset.y});
    return true;
}

void PaperTossBot::Update() {
    if (!game)
        game = world().FindFirstObjectByType<PaperTossGame>();
    const PaperTossGame* g = game.Get();
    if (!g)
        return;
    const float dt = world().time.deltaTime();
    switch (_phase) {
        case Phase::Idle:
            if (CanThrow()) {
                const float k = Skill();
                // Skill 0.7 with the defaults gives 1.0 - 0.7 * 0.7 = 0.51 seconds, varied below
                // to between about 0.41 and 0.61.
                const float base = reactionSeconds.x + (reactionSeconds.y - reactionSeconds.x) * k;
                _timer = base * world().random.Range(0.8f, 1.2f);
                _phase = Phase::Reacting;
            }
            break;
        case Phase::Reacting:
            // The chance can pass during the wait, for example when the round is decided; the next
            // one then draws a new reaction time.
            if (!CanThrow()) {
                _phase = Phase::Idle;
                break;
            }
            _timer -= dt;
            if (_timer > 0)
                break;
            // With no plan the bot stays in Reacting and tries again in half a second, rather than
            // repeating the flight search every frame.
            if (!Plan()) {
                _timer = 0.5f;
                break;
            }
            Touch(PointerPhase::Down, _dragFrom);
            _touching = true;
            _frame = 0;
            _phase = Phase::Dragging;
            break;
        case Phase::Dragging: {
            ++_frame;
            const int frames = std::max(1, dragFrames);
            // With 8 frames, t runs 1/8, 2/8 up to 1, so the last move lands exactly on _dragTo.
            // The floor of 1 on `frames` avoids a division by zero.
            const float t = std::min(1.0f, static_cast<float>(_frame) / static_cast<float>(frames));
            Touch(PointerPhase::Move, _dragFrom + (_dragTo - _dragFrom) * t);
            if (_frame >= frames) {
                _frame = 0;
                _phase = Phase::Holding;
            }
            break;
        }
        case Phase::Holding:
            // One still frame at the end of the drag, then the finger lifts.
            if (++_frame >= 2) {
                Touch(PointerPhase::Up, _dragTo);
                _touching = false;
                ++_throws;
                _phase = Phase::Idle;
            }
            break;
    }
}

void RegisterPaperTossBot(MinigameBots& bots) {
    // `game` is not set here; the bot looks it up in Update until it finds one.
    bots.AddMinigameBot("Paper Toss", [](platform::engine::World& world, const BotSettings& s) {
        world.CreateObject("Paper Toss Bot").AddComponent<PaperTossBot>().skill = s.skill;
    });
}

}  // namespace breakroom::game
