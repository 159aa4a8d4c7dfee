/*
 * Runs the bot as a small state machine from Update. When the number of steps left changes, Plan
 * picks a target part and a delay; Update counts the delay down and Tap puts the finger down at
 * the part's place on screen. The next Update lifts it, so a press spans two updates. After a tap
 * the bot keeps aiming at the current part until the count changes or play stops.
 */
#include "game/minigames/bomb/BombBot.h"

#include <algorithm>
#include <cmath>

#include "game/flow/MinigameBots.h"
#include "game/minigames/bomb/BombMinigame.h"
#include "game/minigames/bomb/BombPart.h"
#include "game/minigames/bomb/BombSequenceController.h"
#include "platform/camera/Camera.h"
#include "platform/engine/World.h"
#include "platform/pointer/PointerFeed.h"

namespace breakroom::game {

using namespace platform;
using pointer::PointerPhase;

namespace {
constexpr int kParts = 7;
}

void BombBot::Awake() {
    _found.reserve(32);
}

// std::clamp would let NaN through, so a skill that is not finite counts as 0.
float BombBot::Skill() const {
    return std::isfinite(skill) ? std::clamp(skill, 0.0f, 1.0f) : 0.0f;
}

void BombBot::FindPieces() {
    if (!minigame)
        minigame = engine::Ref<BombMinigame>(world().FindFirstObjectByType<BombMinigame>());
    if (!sequence) {
        // The minigame's own controller comes first, so that both references belong to the same
        // game where possible.
        if (BombMinigame* m = minigame.Get(); m && m->sequence)
            sequence = m->sequence;
        else
            sequence = engine::Ref<BombSequenceController>(
                world().FindFirstObjectByType<BombSequenceController>());
    }
}

BombPart* BombBot::FindPart(Sequence part) {
    const auto i = static_cast<std::size_t>(part);
    if (i >= _parts.size())
        return nullptr;
    if (!_parts[i]) {
        // Looked up once per part and then kept, into a list made room for when the bot
        // wakes, so that playing allocates nothing.
        world().FindObjectsByType(false, _found);
        for (BombPart* p : _found) {
            if (p->part == part)
                _parts[i] = engine::Ref<BombPart>(p);
        }
    }
    return _parts[i].Get();
}

void BombBot::OnDisable() {
    // Update does the lifting and does not run while the bot is disabled, so a finger still down
    // is lifted here.
    if (_touching)
        pointer::FeedPointer(world(), pointerId, PointerPhase::Up, _fingerAt);
    _touching = false;
}

void BombBot::Update() {
    FindPieces();
    // Done before the checks below, so the finger comes up even if the last tap ended the game.
    if (_touching) {
        pointer::FeedPointer(world(), pointerId, PointerPhase::Up, _fingerAt);
        _touching = false;
    }
    BombMinigame* game = minigame.Get();
    BombSequenceController* seq = sequence.Get();
    if (!game || !seq || game->IsOver() || !seq->Active() || seq->BombSequenceSteps().empty()) {
        _reacting = false;
        return;
    }
    const auto remaining = static_cast<std::int32_t>(seq->BombSequenceSteps().size());
    const Sequence current = seq->BombSequenceSteps().front().sequence;
    if (remaining != _seenRemaining) {
        // A new step is shown: look, then tap.
        _seenRemaining = remaining;
        Plan(current);
    }
    if (!_reacting)
        return;
    _timer -= world().time.deltaTime();
    if (_timer > 0)
        return;
    _reacting = false;
    if (Tap(_target)) {
        ++_taps;
        if (_targetWrong)
            ++_wrongTaps;
    }
    // Should the tap change nothing, look again shortly.
    _reacting = true;
    _timer = retrySeconds;
    // The retry drops a planned mistake, so one plan makes at most one wrong tap.
    _target = current;
    _targetWrong = false;
}

void BombBot::Plan(Sequence current) {
    const float s = Skill();
    engine::Random& random = world().random;
    // At skill 0.7 with the default range this is 1.4 - 1.05 * 0.7 = 0.665 seconds, which the draw
    // below turns into about 0.53 to 0.80.
    const float base = reactionSeconds.x + (reactionSeconds.y - reactionSeconds.x) * s;
    _timer = base * random.Range(0.8f, 1.2f);
    _reacting = true;
    _target = current;
    _targetWrong = false;
    if (random.Range(0.0f, 1.0f) < mistakeChance * (1 - s)) {
        // Any other part: one of the six that are not the current one.
        auto other = random.Range(0, kParts - 1);
        // With current 2, draws of 0 and 1 stay and 2 to 5 become 3 to 6, so 2 cannot come up.
        if (other >= static_cast<std::int32_t>(current))
            ++other;
        _target = static_cast<Sequence>(other);
        _targetWrong = true;
    }
}

bool BombBot::Tap(Sequence part) {
    BombPart* target = FindPart(part);
    camera::Camera* cam = camera::Camera::main(world());
    if (!target || !cam)
        return false;
    const engine::Vec3 screen = cam->WorldToScreenPoint(target->transform().position());
    if (screen.z <= 0)
        return false;
    _fingerAt = {screen.x, screen.y};
    pointer::FeedPointer(world(), pointerId, PointerPhase::Down, _fingerAt);
    _touching = true;
    return true;
}

}  // namespace breakroom::game

namespace breakroom::game {

void RegisterBombBot(MinigameBots& bots) {
    bots.AddMinigameBot("Bomb", [](platform::engine::World& world, const BotSettings& s) {
        // Only the skill is set here; the bot looks up its minigame and sequence itself in Update.
        world.CreateObject("Bomb Bot").AddComponent<BombBot>().skill = s.skill;
    });
}

}  // namespace breakroom::game
