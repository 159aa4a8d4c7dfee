#include "game/minigames/dodgeball/DodgeballBot.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/flow/MinigameBots.h"
#include "game/minigames/dodgeball/ArrowWorldPanel.h"
#include "game/minigames/dodgeball/BallReturn.h"
#include "game/minigames/dodgeball/DodgeBallGameManager.h"
#include "game/minigames/dodgeball/EnemyCompetitor.h"
#include "game/minigames/dodgeball/HomeWindow.h"
#include "game/minigames/dodgeball/PlayerArrowThrower.h"
#include "game/minigames/dodgeball/PlayerCompetitor.h"
#include "game/minigames/dodgeball/Throwable.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/character/Character.h"
#include "platform/character/Puppet.h"
#include "platform/engine/World.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/pointer/PointerFeed.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"

namespace breakroom::game {

using platform::engine::Quat;
using platform::engine::SceneObject;
using platform::engine::Vec2;
using platform::engine::Vec3;
using platform::engine::math::Lerp;
using platform::pointer::PointerPhase;

namespace {

constexpr float kEpsilon = 1e-5f;
// Pixels kept between a touch and the screen's edge.
constexpr float kScreenMargin = 24;
// How long a lifted finger waits for the ball to leave the hand before trying again.
constexpr float kThrowWait = 0.5f;
// How long a tap on the start button waits for the match to start before tapping again.
constexpr float kStartRetry = 1.0f;
// Frames the finger must stay put at the drag's end before it lifts, and the most it waits
// for that.
constexpr int kSettleFrames = 2;
constexpr int kMaxSettleFrames = 20;
// The power aimed for when any power reaches (no gravity to allow for).
constexpr float kPreferredPower = 0.9f;
// The muscle aimed at: the chest (see Puppet).
constexpr int kChestMuscle = 6;

// The power fraction of the full-power drag that the ease turns into `power`. The thrower's
// eases rise from 0 to 1; bisection finds the fraction whatever their shape.
float FractionForPower(float power, platform::tween::Ease ease) {
    float lo = 0, hi = 1;
    for (int i = 0; i < 30; ++i) {
        const float mid = 0.5f * (lo + hi);
        if (platform::tween::Evaluate(ease, mid) < power) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return hi;
}

// The launch velocity in the plane through the origin with normal `n` that carries a ball from
// `from` to `to` under gravity `g`, with speeds between `minSpeed` and `maxSpeed` (a velocity
// out of that range is shortened or lengthened to it: the closest throw there is). Zero when
// no throw in the plane goes towards the target.
Vec3 SolveLaunch(Vec3 from, Vec3 to, Vec3 n, Vec3 g, float minSpeed, float maxSpeed) {
    const Vec3 d = to - from;
    const auto inPlane = [n](Vec3 v) { return v - n * Vec3::Dot(n, v); };
    const auto clampSpeed = [minSpeed, maxSpeed](Vec3 v) {
        const float s = v.Magnitude();
        if (s < kEpsilon)
            return Vec3::Zero();
        return v * (std::clamp(s, minSpeed, maxSpeed) / s);
    };
    const float gravity = g.Magnitude();
    const Vec3 flat = inPlane(d);
    if (gravity < kEpsilon) {
        // Straight flight: along the target's shadow in the plane.
        return flat.Magnitude() < kEpsilon ? Vec3::Zero()
                                           : flat.Normalized() * (maxSpeed * kPreferredPower);
    }
    const float gn = Vec3::Dot(n, g);
    if (std::fabs(gn) > 1e-3f * gravity) {
        // Gravity leaves the plane: only the fall carries the ball across to the target's
        // side, so the flight time is fixed by the distance across, and the velocity by it.
        const float t2 = 2 * Vec3::Dot(n, d) / gn;
        if (t2 > 1e-4f) {
            const float t = std::sqrt(t2);
            return clampSpeed(inPlane((d - g * (0.5f * t2)) / t));
        }
        // The target lies where the fall never goes: the nearest is a hard throw its way.
        return flat.Magnitude() < kEpsilon ? Vec3::Zero() : flat.Normalized() * maxSpeed;
    }
    // Gravity lies in the plane: the usual arc, the low one, at full speed.
    const Vec3 down = g / gravity;
    const float height = -Vec3::Dot(flat, down);
    const Vec3 across = flat + down * height;
    const float x = across.Magnitude();
    if (x < kEpsilon)
        return Vec3::Zero();
    const Vec3 h = across / x;
    const float s = maxSpeed;
    const float disc = s * s * s * s - gravity * (gravity * x * x + 2 * height * s * s);
    const float tangent = disc < 0 ? 1.0f : (s * s - std::sqrt(disc)) / (gravity * x);
    const float c = 1 / std::sqrt(1 + tangent * tangent);
    return (h * c - down * (tangent * c)) * s;
}

// The speed along `direction` whose flight from `from` under gravity `g` passes nearest to
// `to`: a golden-section search over the speeds, each flight sampled every 1/120 s for 3 s.
constexpr int kFlightPoints = 360;

// The times of the flight's points, 1/120 s apart, and the share of gravity's pull each has
// come to (t * t / 2): the same for every flight, worked out once.
struct FlightTimes {
    float t[kFlightPoints];
    float fall[kFlightPoints];
    FlightTimes() {
        for (int i = 0; i < kFlightPoints; ++i) {
            t[i] = static_cast<float>(i + 1) / 120.0f;
            fall[i] = 0.5f * t[i] * t[i];
        }
    }
};

// The squared distance from `to` of the nearest point of the flight from `from` at `speed`
// along `direction`: the start and the flight's points. The distances are worked out side by
// side (simple loops the compiler vectorises) and the nearest kept in lanes; a minimum is the
// same value whatever the order, so the result is bit for bit that of one point after another.
float NearestMiss(Vec3 from, Vec3 direction, Vec3 g, Vec3 to, float speed) {
    static const FlightTimes times;
    constexpr int kLanes = 8;
    static_assert(kFlightPoints % kLanes == 0);
    float d[kFlightPoints];
    for (int i = 0; i < kFlightPoints; ++i) {
        // As Vec3 arithmetic would have it: from + direction * (speed * t) + g * fall - to.
        const float along = speed * times.t[i];
        const float fall = times.fall[i];
        const float dx = from.x + direction.x * along + g.x * fall - to.x;
        const float dy = from.y + direction.y * along + g.y * fall - to.y;
        const float dz = from.z + direction.z * along + g.z * fall - to.z;
        d[i] = dx * dx + dy * dy + dz * dz;
    }
    float nearest[kLanes];
    std::fill(std::begin(nearest), std::end(nearest), (from - to).SqrMagnitude());
    for (int base = 0; base < kFlightPoints; base += kLanes) {
        for (int k = 0; k < kLanes; ++k)
            nearest[k] = d[base + k] < nearest[k] ? d[base + k] : nearest[k];
    }
    float best = nearest[0];
    for (int k = 1; k < kLanes; ++k)
        best = nearest[k] < best ? nearest[k] : best;
    return best;
}

float StraightSpeed(Vec3 from, Vec3 direction, Vec3 g, Vec3 to, float minSpeed, float maxSpeed) {
    const auto miss = [&](float speed) { return NearestMiss(from, direction, g, to, speed); };
    constexpr float kRatio = 0.618034f;
    float lo = minSpeed, hi = maxSpeed;
    float a = hi - kRatio * (hi - lo), b = lo + kRatio * (hi - lo);
    float fa = miss(a), fb = miss(b);
    for (int i = 0; i < 30; ++i) {
        if (fa < fb) {
            hi = b;
            b = a;
            fb = fa;
            a = hi - kRatio * (hi - lo);
            fa = miss(a);
        } else {
            lo = a;
            a = b;
            fa = fb;
            b = lo + kRatio * (hi - lo);
            fb = miss(b);
        }
    }
    return 0.5f * (lo + hi);
}

}  // namespace

Vec3 DodgeballBot::HeldBallAfterTurn(Vec3 facing) const {
    PlayerArrowThrower* t = _thrower.Get();
    platform::engine::Transform* ball = t ? t->ThrowableTransform() : nullptr;
    const BallReturn* held = _ballReturn.Get();
    SceneObject* hand = held ? held->hand.Get() : nullptr;
    PlayerCompetitor* p = player.Get();
    platform::character::Character* character = p ? p->ScriptedCharacter() : nullptr;
    if (!ball)
        return Vec3::Zero();
    if (!hand || !character || !hand->IsChildOf(character->gameObject()))
        return ball->position();
    // The turn sets the character's local rotation to look along the facing.
    const platform::engine::Transform& body = character->transform();
    SceneObject* parent = character->gameObject().parent();
    const Quat turned =
        (parent ? parent->transform().rotation() : Quat{}) * Quat::LookRotation(facing, Vec3::Up());
    const Vec3 offset =
        body.rotation().Inverse() * (hand->transform().position() - body.position());
    return body.position() + turned * offset;
}

float DodgeballBot::Skill() const {
    return std::isfinite(skill) ? std::clamp(skill, 0.0f, 1.0f) : 0.0f;
}

void DodgeballBot::OnDisable() {
    Lift();
    _phase = Phase::Idle;
}

void DodgeballBot::FindPieces() {
    DodgeBallGameManager* manager = DodgeBallGameManager::Instance();
    if (!player.Get()) {
        PlayerCompetitor* p = manager ? manager->player.Get() : nullptr;
        player = p ? p : world().FindFirstObjectByType<PlayerCompetitor>();
    }
    if (!enemy.Get()) {
        EnemyCompetitor* e = manager ? manager->Enemy() : nullptr;
        enemy = e ? e : world().FindFirstObjectByType<EnemyCompetitor>();
    }
    if (!homeWindow.Get()) {
        HomeWindow* h = manager ? manager->homeWindow.Get() : nullptr;
        homeWindow = h ? h : world().FindFirstObjectByType<HomeWindow>();
    }
    PlayerCompetitor* p = player.Get();
    PlayerArrowThrower* t = p ? p->ArrowThrower() : nullptr;
    if (_thrower.Get() != t) {
        _thrower = t;
        _ballReturn.Reset();
        if (t) {
            for (BallReturn* r : world().FindObjectsByType<BallReturn>(true)) {
                if (r->thrower.Get() == t)
                    _ballReturn = r;
            }
        }
    }
}

void DodgeballBot::Update() {
    FindPieces();
    const float dt = world().time.deltaTime();
    PlayerArrowThrower* thrower = _thrower.Get();
    if (_startTouch || !thrower || !thrower->IsGameStarted()) {
        UpdateStart(dt);
        return;
    }
    UpdateThrow(dt);
}

void DodgeballBot::Touch(PointerPhase phase, Vec2 at) {
    platform::pointer::FeedPointer(world(), pointerId, phase, at);
    _fingerAt = at;
}

void DodgeballBot::Lift() {
    if (!_touching)
        return;
    Touch(PointerPhase::Up, _fingerAt);
    _touching = false;
    _startTouch = false;
}

void DodgeballBot::UpdateStart(float dt) {
    _timer -= dt;
    if (_startTouch) {
        // The tap's second half: the release over the button clicks it.
        Lift();
        _timer = kStartRetry;
        return;
    }
    HomeWindow* home = homeWindow.Get();
    platform::ui::Button* button = home ? home->button.Get() : nullptr;
    platform::engine::RectTransform* rect = button ? button->gameObject().rectTransform() : nullptr;
    if (!rect || !button->isActiveAndEnabled() || !button->IsInteractable()) {
        _phase = Phase::Idle;
        return;
    }
    if (_phase != Phase::Reacting) {
        // A person sees the button light up, then reaches for it.
        _phase = Phase::Reacting;
        _timer = std::max(_timer, Lerp(reactionSeconds.x, reactionSeconds.y, Skill()) *
                                      world().random.Range(0.8f, 1.2f));
        return;
    }
    if (_timer > 0)
        return;
    const Vec2 centre = platform::pointer::ScreenCentreOf(world(), *rect);
    Touch(PointerPhase::Down, centre);
    _touching = true;
    _startTouch = true;
    _phase = Phase::Idle;
    ++_startTaps;
}

bool DodgeballBot::IsMatchOver() const {
    DodgeBallGameManager* manager = DodgeBallGameManager::Instance();
    return manager && manager->IsGameOver();
}

bool DodgeballBot::BallInHand() const {
    PlayerArrowThrower* t = _thrower.Get();
    Throwable* ball = t ? t->GetThrowable() : nullptr;
    if (!ball || !ball->gameObject().activeInHierarchy())
        return false;
    // A thrown ball stays the thrower's: it is back in the hand when the scene's return says
    // so, or else once it is carried again (kinematic) rather than flying.
    if (const BallReturn* r = _ballReturn.Get(); r && !r->IsHeld())
        return false;
    platform::physics3d::Rigidbody* body = ball->Body.Get();
    return !body || body->isKinematic;
}

bool DodgeballBot::CanKeepThrowing() const {
    PlayerCompetitor* p = player.Get();
    PlayerArrowThrower* t = _thrower.Get();
    return p && t && p->IsAlive() && !p->IsFallen() && t->isActiveAndEnabled() &&
           t->IsListeningToInput() && t->IsGameStarted() && BallInHand() && !IsMatchOver();
}

bool DodgeballBot::CanStartThrow() const {
    if (!CanKeepThrowing())
        return false;
    const PlayerArrowThrower* t = _thrower.Get();
    if (t->HeldFingerIndex() >= 0 && t->HeldFingerIndex() != pointerId)
        return false;  // someone else is aiming
    // A throw at an enemy who cannot be hurt now is a ball wasted: wait for it to stand.
    const EnemyCompetitor* e = enemy.Get();
    return e && e->gameObject().activeInHierarchy() && e->IsAlive() && !e->IsFallen() &&
           !e->IsGraced();
}

Vec3 DodgeballBot::TargetPoint() const {
    const EnemyCompetitor* e = enemy.Get();
    if (const platform::character::Puppet* puppet = e->ragdoll.Get()) {
        if (SceneObject* chest = puppet->MuscleObject(kChestMuscle))
            return chest->transform().position();
    }
    return e->transform().position() + Vec3{0, 1.2f, 0};
}

bool DodgeballBot::PlanDrag(Vec2 start, Vec2& drag, Vec3& launch) const {
    PlayerArrowThrower* t = _thrower.Get();
    ArrowWorldPanel* panel = t ? t->arrowPanel.Get() : nullptr;
    SceneObject* arrow = panel ? panel->ArrowDirectionTransform.Get() : nullptr;
    platform::engine::Transform* ball = t ? t->ThrowableTransform() : nullptr;
    const EnemyCompetitor* e = enemy.Get();
    const float maxSpeed = t ? t->maxThrowForce.Value() : 0.0f;
    if (!arrow || !ball || !e || !(maxSpeed > 0))
        return false;

    // The throw goes along the arrow's up axis, which the drag turns within the plane of the
    // arrow's parent: its x and y axes are the drag's x and y.
    const Quat plane = arrow->parent() ? arrow->parent()->transform().rotation() : Quat{};
    const Vec3 ax = plane * Vec3::Right();
    const Vec3 ay = plane * Vec3::Up();
    const Vec3 n = plane * Vec3::Forward();
    Vec3 g = Vec3::Zero();
    const Throwable* throwable = t->GetThrowable();
    const platform::physics3d::Rigidbody* body = throwable ? throwable->Body.Get() : nullptr;
    if (body && body->useGravity) {
        if (auto* physics = world().FindService<platform::physics3d::PhysicsWorld3D>())
            g = physics->gravity();
    }
    const float minSpeed = maxSpeed * PlayerArrowThrower::kMinimumPower;
    const Vec3 target = TargetPoint();

    // The in-plane angle (errors included) and speed of the throw from `from`.
    struct Aim {
        float angle = 0;
        float speed = 0;
    };
    const auto aimFrom = [&](Vec3 from, Aim& aim) {
        const Vec3 v = SolveLaunch(from, target, n, g, minSpeed, maxSpeed);
        if (v.Magnitude() < kEpsilon)
            return false;
        aim = {std::atan2(Vec3::Dot(v, ay), Vec3::Dot(v, ax)) + _aimError, v.Magnitude()};
        return true;
    };
    Aim aim;
    Vec3 from = ball->position();
    if (!aimFrom(from, aim))
        return false;
    // A screen drag turns the character to face the drag's side (see PlayerArrowThrower), and a
    // ball held in its hand turns with it: aim from where the ball will be. When the aim from
    // there points back to the other side, no sideways aim holds still; the drag then goes
    // straight along the plane's y, which leaves the character (and the ball) as they are, but
    // for the aim error, which turns them to its side once.
    bool straight = false;
    if (t->useUIOnly) {
        const float side = std::cos(aim.angle) < 0 ? -1.0f : 1.0f;
        const Vec3 turned = HeldBallAfterTurn(Vec3{side, 0, 0});
        if ((turned - from).SqrMagnitude() > 1e-4f) {
            Aim again;
            if (aimFrom(turned, again) && (std::cos(again.angle) < 0 ? -1.0f : 1.0f) == side) {
                aim = again;
                from = turned;
            } else {
                straight = true;
                aim = {0, StraightSpeed(from, ay, g, target, minSpeed, maxSpeed)};
            }
        }
    }

    // The power, off by the power error.
    const float power =
        std::clamp(aim.speed / maxSpeed * _powerScale, PlayerArrowThrower::kMinimumPower, 1.0f);
    const Vec2 along = straight ? Vec2{std::sin(_aimError), std::cos(_aimError)}
                                : Vec2{std::cos(aim.angle), std::sin(aim.angle)};
    launch = (ax * along.x + ay * along.y) * (power * maxSpeed);

    const float full = t->FullPowerDragLength();
    float length = full > 0 ? FractionForPower(power, t->arrowFillEaseType) * full : 0.0f;
    // Shorter drags leave the aim as it was: a drag is at least the cull and a little more.
    length = std::max(length, t->dragDistanceMinCull + std::max(1.0f, 0.02f * full));
    const Vec2 pull = t->useAsSlingshot ? along * -1.0f : along;

    if (t->useUIOnly) {
        drag = pull * length;
        return true;
    }
    // World mode: the drag is measured between the world points under the two ends, a plane
    // `screenDepth.distance` in front of the camera, and its x and y turn the arrow. Find the
    // vector in that plane whose x and y point along `pull`, then the screen point over its end.
    platform::camera::Camera* camera = t->screenDepth.camera.Get();
    if (!camera)
        camera = platform::camera::Camera::main(world());
    const auto startPoint = t->screenDepth.Convert(world(), start);
    if (!camera || !startPoint)
        return false;
    const Vec3 cr = camera->transform().right();
    const Vec3 cu = camera->transform().up();
    const float det = cr.x * cu.y - cu.x * cr.y;
    if (std::fabs(det) < 1e-4f)
        return false;  // the camera sees the arrow's plane edge-on
    const float a = (pull.x * cu.y - cu.x * pull.y) / det;
    const float b = (cr.x * pull.y - pull.x * cr.y) / det;
    const Vec3 worldDrag = (cr * a + cu * b).Normalized() * length;
    const Vec3 end = camera->WorldToScreenPoint(*startPoint + worldDrag);
    drag = Vec2{end.x, end.y} - start;
    return true;
}

void DodgeballBot::UpdateThrow(float dt) {
    _timer -= dt;
    switch (_phase) {
        case Phase::Idle:
            if (CanStartThrow()) {
                _phase = Phase::Reacting;
                _timer = Lerp(reactionSeconds.x, reactionSeconds.y, Skill()) *
                         world().random.Range(0.8f, 1.2f);
            }
            return;
        case Phase::Reacting: {
            if (!CanStartThrow()) {
                _phase = Phase::Idle;
                return;
            }
            if (_timer > 0)
                return;
            // Errors of a triangular spread: the mean of two uniform draws.
            const float miss = 1 - Skill();
            auto& random = world().random;
            const float aim = 0.5f * (random.Range(-1.0f, 1.0f) + random.Range(-1.0f, 1.0f));
            const float pow = 0.5f * (random.Range(-1.0f, 1.0f) + random.Range(-1.0f, 1.0f));
            _aimError = aim * aimErrorDegrees * miss * platform::engine::kDeg2Rad;
            _powerScale = 1 + pow * powerError * miss;
            _dragFrames = std::max(
                1,
                static_cast<int>(std::lround(Lerp(static_cast<float>(slowDragFrames),
                                                  static_cast<float>(fastDragFrames), Skill()))));
            // The thumb goes down low in the middle of the screen, so that the whole drag
            // stays on it.
            const auto& screen = world().Service<platform::camera::Screen>();
            const Vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
            Vec2 drag;
            Vec3 launch;
            if (!PlanDrag({size.x * 0.5f, size.y * 0.4f}, drag, launch)) {
                _phase = Phase::Idle;
                return;
            }
            Vec2 start = Vec2{size.x * 0.5f, size.y * 0.4f} - drag * 0.5f;
            start.x =
                std::clamp(start.x, kScreenMargin, std::max(kScreenMargin, size.x - kScreenMargin));
            start.y =
                std::clamp(start.y, kScreenMargin, std::max(kScreenMargin, size.y - kScreenMargin));
            _fingerStart = start;
            Touch(PointerPhase::Down, start);
            _touching = true;
            _dragFrame = 0;
            _stableFrames = 0;
            _phase = Phase::Dragging;
            ++_drags;
            return;
        }
        case Phase::Dragging: {
            if (!CanKeepThrowing()) {
                Lift();
                _phase = Phase::Idle;
                return;
            }
            Vec2 drag;
            Vec3 launch;
            if (!PlanDrag(_fingerStart, drag, launch)) {
                Lift();
                _phase = Phase::Idle;
                return;
            }
            ++_dragFrame;
            const float k =
                std::min(static_cast<float>(_dragFrame) / static_cast<float>(_dragFrames), 1.0f);
            const Vec2 to = _fingerStart + drag * (k * k * (3 - 2 * k));
            // After the drag the finger holds at the aim's end until the aim is settled: the
            // arrow turns the character (and the ball in its hand) a frame or two after the
            // finger moves, so the aim is only right once it has stayed put that long.
            _stableFrames = _dragFrame > _dragFrames && (to - _fingerAt).Magnitude() < 0.5f
                                ? _stableFrames + 1
                                : 0;
            Touch(PointerPhase::Move, to);
            _plannedLaunch = launch;
            if (_stableFrames >= kSettleFrames || _dragFrame >= _dragFrames + kMaxSettleFrames)
                _phase = Phase::Releasing;
            return;
        }
        case Phase::Releasing:
            // The thrower has seen the finger at the drag's end; lifting it there throws.
            Lift();
            _phase = CanKeepThrowing() ? Phase::Thrown : Phase::Idle;
            _timer = kThrowWait;
            return;
        case Phase::Thrown:
            if (!BallInHand()) {
                ++_throws;
                _phase = Phase::Idle;
            } else if (_timer <= 0) {
                _phase = Phase::Idle;
            }
            return;
    }
}

}  // namespace breakroom::game

namespace breakroom::game {

void RegisterDodgeballBot(MinigameBots& bots) {
    bots.AddMinigameBot("Dodgeball", [](platform::engine::World& world, const BotSettings& s) {
        world.CreateObject("Dodgeball Bot").AddComponent<DodgeballBot>().skill = s.skill;
    });
}

}  // namespace breakroom::game
