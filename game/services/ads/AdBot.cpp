#include "game/services/ads/AdBot.h"

#include "game/flow/MinigameBots.h"
#include "platform/ads/Ads.h"
#include "platform/pointer/PointerFeed.h"
#include "platform/ui/Button.h"

namespace breakroom::game {

using platform::pointer::PointerPhase;

AdBot& AdBot::Attach(platform::engine::World& world) {
    if (AdBot* bot = world.FindFirstObjectByType<AdBot>(true))
        return *bot;
    return world.CreateObject("Ad Bot").AddComponent<AdBot>();
}

void AdBot::Update() {
    if (_down) {
        platform::pointer::FeedPointer(world(), pointerId, PointerPhase::Up, _at);
        _down = false;
        ++_presses;
        return;
    }
    platform::ads::StandInAdNetwork* ads = platform::ads::Ads::Of(world()).standIn();
    if (!ads || !ads->IsShowingAd()) {
        _decided = false;
        _timer = -1;
        return;
    }
    if (!_decided) {
        _decided = true;
        _skip = ads->SkipButton() && world().random.Value() < skipChance;
        _timer = world().random.Range(reactionSeconds.x, reactionSeconds.y);
    }
    _timer -= world().time.unscaledDeltaTime();
    if (_timer > 0)
        return;
    platform::ui::Button* target = _skip ? ads->SkipButton() : ads->CloseButton();
    if (!target || !target->IsInteractable())
        return;
    platform::engine::RectTransform* rect = target->gameObject().rectTransform();
    if (!rect)
        return;
    _at = platform::pointer::ScreenCentreOf(world(), *rect);
    platform::pointer::FeedPointer(world(), pointerId, PointerPhase::Down, _at);
    _down = true;
    _decided = false;  // the next ad decides again
    _timer = 1;        // not again before this press has ended the ad
}

void RegisterAdBot(MinigameBots& bots) {
    bots.AddScreenBot(
        "ads", [](platform::engine::World& world, const BotSettings&) { AdBot::Attach(world); });
}

}  // namespace breakroom::game
