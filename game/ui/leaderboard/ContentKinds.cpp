/*
 * Describes the leaderboard's rows, ladder, window and bot to the content system and registers
 * them with a world. Most members are bound directly, but the ladder's climb speed passes through
 * a small wrapper type whose codec rejects values the climb cannot divide by. A bad speed is
 * therefore reported while content is being read, before any climb runs.
 */
#include "game/ui/leaderboard/ContentKinds.h"

#include <cmath>

#include "game/minigames/dodgeball/LevelsData.h"
#include "game/ui/ContentKinds.h"
#include "game/ui/leaderboard/LeaderboardBot.h"
#include "game/ui/leaderboard/ReorderableLeaderBoardItem.h"
#include "game/ui/leaderboard/ReorderableLeaderboard.h"
#include "game/ui/leaderboard/WindowLeaderBoard.h"
#include "platform/content/CodecValues.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/tween/ContentKinds.h"
#include "platform/ui/ContentKinds.h"
#include "platform/vscript/ContentKinds.h"

namespace breakroom::game {

// The climb's speed divisor as content writes it: a number above 0, since every duration of
// the climb is divided by it.
struct ClimbSpeed {
    // Starts from the ladder's own default, so a ClimbSpeed that was never read still holds a
    // usable divisor.
    float value = ReorderableLeaderboard::kDefaultEaseSpeed;
};

}  // namespace breakroom::game

namespace breakroom::platform::content {

// This specialization has to stand before the Describe that uses Property<ClimbSpeed>, because C++
// requires it to be declared before the first use that would instantiate the general template.
template <>
struct Codec<game::ClimbSpeed> {
    static std::string Expected() { return "a number above 0"; }
    static bool Read(const Json& j, game::ClimbSpeed& out, ReadContext& ctx) {
        float v = 0;
        // A value that is not a number fails in the float codec, which has the context for its own
        // report, so no second error is added here.
        if (!Codec<float>::Read(j, v, ctx))
            return false;
        // The finite test is needed beside the comparison: NaN <= 0 is false, so NaN would pass
        // the second test alone, and an infinite divisor would shrink every duration to 0. So 2
        // and 0.5 are accepted, while 0 and -1 are refused.
        if (!std::isfinite(v) || v <= 0) {
            ctx.Error(
                fmt::format("expected {}, found {}: every duration of the climb is "
                            "divided by it",
                            Expected(), j.dump()));
            return false;
        }
        // Assigned only after both checks, so a failed read leaves the caller's value as it was.
        out.value = v;
        return true;
    }
    // Writes the bare number, the same form Read accepts, so a written speed can be read back.
    static Json Write(const game::ClimbSpeed& v, WriteContext& ctx) {
        return Codec<float>::Write(v.value, ctx);
    }
};

}  // namespace breakroom::platform::content

namespace breakroom::game {

using platform::content::TypeBuilder;

void Describe(TypeBuilder<ReorderableLeaderBoardItem>& b) {
    b.Field("translationDuration", &ReorderableLeaderBoardItem::translationDuration)
        .Field("isYou", &ReorderableLeaderBoardItem::isYou)
        .Field("currentRankText", &ReorderableLeaderBoardItem::currentRankText)
        .Field("characterNameText", &ReorderableLeaderBoardItem::characterNameText)
        .Field("trophyCountText", &ReorderableLeaderBoardItem::trophyCountText)
        .Field("currentLevelNumber", &ReorderableLeaderBoardItem::currentLevelNumber)
        .Operation("SetLeaderboardNumberText",
                   &ReorderableLeaderBoardItem::SetLeaderboardNumberText)
        .Operation("OnBeginTransition", &ReorderableLeaderBoardItem::OnBeginTransition)
        .Operation("OnEndTransition", &ReorderableLeaderBoardItem::OnEndTransition)
        .Operation("SetTrophyText", &ReorderableLeaderBoardItem::SetTrophyText);
}

// The property wraps easeSpeedOverride in ClimbSpeed on the way out and unwraps it on the way in,
// which applies the check to content while the member stays a plain number. Code that sets the
// member directly must keep it above 0 itself.
void Describe(TypeBuilder<ReorderableLeaderboard>& b) {
    b.Field("scrollRect", &ReorderableLeaderboard::scrollRect)
        .Field("levelsData", &ReorderableLeaderboard::levelsData)
        .Field("otherPlayerSourceObject", &ReorderableLeaderboard::otherPlayerSourceObject)
        .Field("mainPlayerSourceObject", &ReorderableLeaderboard::mainPlayerSourceObject)
        .Property<ClimbSpeed>(
            "easeSpeedOverride",
            [](const ReorderableLeaderboard& l) { return ClimbSpeed{l.easeSpeedOverride}; },
            [](ReorderableLeaderboard& l, const ClimbSpeed& s) { l.easeSpeedOverride = s.value; })
        .Field("easeScrollView", &ReorderableLeaderboard::easeScrollView)
        .Field("easeToType", &ReorderableLeaderboard::easeToType)
        .Field("easeFromType", &ReorderableLeaderboard::easeFromType)
        .Operation("Initialize", &ReorderableLeaderboard::Initialize)
        .Operation("ReconfigureForActorsCount", &ReorderableLeaderboard::ReconfigureForActorsCount)
        .Operation("RetrieveCurrentIndex", &ReorderableLeaderboard::RetrieveCurrentIndex)
        .Operation("BeginPlayerLadderClimb", &ReorderableLeaderboard::BeginPlayerLadderClimb)
        .Operation("ClearFunctions", &ReorderableLeaderboard::ClearFunctions);
}

// The base adds canvasGroup, Open, Close and CloseImmediate, using the WindowBase description
// declared in game/ui/ContentKinds.h.
void Describe(TypeBuilder<WindowLeaderBoard>& b) {
    b.Base<WindowBase>()
        .Field("leaderBoardController", &WindowLeaderBoard::leaderBoardController)
        .Field("numberOfCompetitors", &WindowLeaderBoard::numberOfCompetitors)
        .Operation("ConfigureLeaderboard", &WindowLeaderBoard::ConfigureLeaderboard)
        .Operation("StartLadderClimb", &WindowLeaderBoard::StartLadderClimb);
}

void Describe(TypeBuilder<LeaderboardBot>& b) {
    b.Field("reactionSeconds", &LeaderboardBot::reactionSeconds)
        .Field("pointerId", &LeaderboardBot::pointerId);
}

// ClimbSpeed needs no entry here: it is a value inside the ladder's description, found through its
// codec, and not a kind that content creates.
void RegisterLeaderboardContentKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<ReorderableLeaderBoardItem>("ReorderableLeaderBoardItem");
    kinds.RegisterComponent<ReorderableLeaderboard>("ReorderableLeaderboard");
    kinds.RegisterComponent<WindowLeaderBoard>("WindowLeaderBoard");
    kinds.RegisterComponent<LeaderboardBot>("LeaderboardBot");
}

}  // namespace breakroom::game
