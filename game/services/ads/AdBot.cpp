#include "game/services/ads/AdBot.h"

#include "game/flow/MinigameBots.h"
#include "platform/ads/Ads.h"
#include "platform/ui/Button.h"

namespace breakroom::game {

AdBot& AdBot::Attach(platform::engine::World& world) {
    return platform::pointer::AttachBot<AdBot>(world, "Ad Bot");
}

void AdBot::Update() {
    if (ReleasePress())
        return;
    platform::ads::StandInAdNetwork* ads = platform::ads::Ads::Of(world()).standIn();
    if (!ads || !ads->IsShowingAd()) {
        _decided = false;
        CancelReaction();
        return;
    }
    if (!_decided) {
        // The skip and the reaction are drawn together, and the countdown starts this frame.
        _decided = true;
        _skip = ads->SkipButton() && world().random.Value() < skipChance;
        DrawReaction();
    }
    if (!CountDown())
        return;
    platform::ui::Button* target = _skip ? ads->SkipButton() : ads->CloseButton();
    // The close button waits for the ad's countdown: the bot keeps trying until it accepts.
    if (!target || !target->IsInteractable() || !Press(*target))
        return;
    _decided = false;  // the next ad decides again
    SetReaction(1);    // not again before this press has ended the ad
}

void RegisterAdBot(MinigameBots& bots) {
    bots.AddScreenBot(
        "ads", [](platform::engine::World& world, const BotSettings&) { AdBot::Attach(world); });
}

}  // namespace breakroom::game
