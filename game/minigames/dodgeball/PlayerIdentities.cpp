/*
 * Gives characters a name component and a tag that shows it. The three setters share one path:
 * AddIdentity puts the component on the character, MakeTag instantiates the template under it, and
 * the setter then places the tag and switches its parts on or off. The identity comes first, so a
 * character still has its name when no tag can be made. GenerateRandomIdentities fills the list
 * that the random draws use.
 */
#include "game/minigames/dodgeball/PlayerIdentities.h"

#include "game/foundation/RandomSelection.h"
#include "game/minigames/dodgeball/CharacterIdentity.h"
#include "platform/character/CharacterAnimator.h"
#include "platform/character/HumanBone.h"
#include "platform/engine/World.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/TextGraphic.h"

namespace breakroom::game {

using platform::engine::Quat;
using platform::engine::SceneObject;
using platform::engine::World;

namespace {

// A tag without this part is left as it is, with no message, so a template may omit the flag or
// arrow.
void SetPartActive(SceneObject& tag, std::string_view path, bool active) {
    if (SceneObject* part = tag.Find(path))
        part->SetActive(active);
}

void ShowName(SceneObject& tag, const std::string& name) {
    // The part and its text component may each be missing; both cases end in the same warning.
    SceneObject* part = tag.Find(PlayerIdentities::kNameChild);
    auto* label = part ? part->GetComponent<platform::ui::TextGraphic>() : nullptr;
    if (label)
        label->text = name;
    else
        tag.world().log.Warning("Name tag '{}' has no text label at '{}'", tag.Path(),
                                PlayerIdentities::kNameChild);
}

// Called after the name is set, because the layout depends on the width of the new text. A tag
// without a rect transform is skipped.
void RebuildLayout(SceneObject& tag) {
    if (platform::engine::RectTransform* rect = tag.rectTransform())
        platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace

PlayerIdentity PlayerIdentities::GetRandomIdentity() {
    PlayerIdentities* asset = Instance();
    if (!asset || asset->identities.empty()) {
        // The log belongs to the world, so without a current world the empty identity is returned
        // silently.
        if (World* world = World::Current()) {
            if (asset)
                world->log.Error("PlayerIdentities '{}' has no identities to draw from",
                                 asset->name());
            else
                world->log.Error("No PlayerIdentities asset among the resources");
        }
        return {};
    }
    return PickRandom(asset->identities);
}

// Adds a new component on each call without looking for an earlier one, so call it once per
// character.
CharacterIdentity& PlayerIdentities::AddIdentity(SceneObject& character, PlayerIdentity identity) {
    auto& component = character.AddComponent<CharacterIdentity>();
    component.Init(std::move(identity));
    return component;
}

SceneObject* PlayerIdentities::MakeTag(SceneObject& character) const {
    const platform::engine::ObjectTemplate* tmpl = hudTemplate.Get();
    if (!tmpl) {
        character.world().log.Error("PlayerIdentities '{}' has no name tag template", name());
        return nullptr;
    }
    return character.world().Instantiate(*tmpl, {.parent = &character});
}

CharacterIdentity* PlayerIdentities::SetIdentityOnCharacter(SceneObject& character) {
    CharacterIdentity& identity = AddIdentity(character, GetRandomIdentity());
    PlayerIdentities* asset = Instance();
    SceneObject* tag = asset ? asset->MakeTag(character) : nullptr;
    if (!tag)
        return &identity;
    tag->SetParent(&character);
    // At the default offset the tag sits 2 units above the character's origin and follows the
    // character, not its head.
    tag->transform().SetLocalPosition(asset->hudOffsetOnCharacter);
    SetPartActive(*tag, kArrowChild, false);
    ShowName(*tag, identity.Identity().playerName);
    SetPartActive(*tag, kFlagChild, true);
    RebuildLayout(*tag);
    return &identity;
}

CharacterIdentity* PlayerIdentities::SetPlayerIdentityOnCharacter(SceneObject& character) {
    CharacterIdentity& identity = AddIdentity(character, PlayerIdentity{std::string(kPlayerName)});
    PlayerIdentities* asset = Instance();
    SceneObject* tag = asset ? asset->MakeTag(character) : nullptr;
    if (!tag)
        return &identity;
    tag->SetParent(&character);
    // The defaults add up to a height of 2.5, half a unit above the other characters' tags.
    tag->transform().SetLocalPosition(asset->hudOffsetOnCharacter + asset->playerWithArrowOffset);
    // The name part is not touched here, so it stays as the template has it.
    SetPartActive(*tag, kArrowChild, true);
    SetPartActive(*tag, kFlagChild, false);
    return &identity;
}

// The last parameter is ignored, so the character's model stays the same whatever is passed.
CharacterIdentity* PlayerIdentities::SetIdentity(SceneObject& character, bool isPlayer,
                                                 bool /*changeModel*/) {
    CharacterIdentity& identity = AddIdentity(character, GetRandomIdentity());
    PlayerIdentities* asset = Instance();
    SceneObject* tag = asset ? asset->MakeTag(character) : nullptr;
    if (!tag)
        return &identity;
    // Inactive children are searched too, so a character whose model is still hidden gets its tag
    // on the head.
    auto* animator = character.GetComponentInChildren<platform::character::CharacterAnimator>(
        /*includeInactive=*/true);
    if (animator) {
        animator->AttachToBone(*tag, platform::character::HumanBone::Head, asset->hudOffset,
                               Quat::Identity(), platform::character::AttachSpace::Local);
    } else {
        // The tag then stays directly under the character, where MakeTag put it, and its parts are
        // still set below.
        character.world().log.Warning("Character '{}' has no animator to carry its name tag",
                                      character.Path());
    }
    if (isPlayer) {
        SetPartActive(*tag, kArrowChild, true);
        SetPartActive(*tag, kNameChild, false);
        SetPartActive(*tag, kFlagChild, false);
    } else {
        SetPartActive(*tag, kArrowChild, false);
        ShowName(*tag, identity.Identity().playerName);
        SetPartActive(*tag, kFlagChild, true);
        RebuildLayout(*tag);
    }
    return &identity;
}

// Splits on each separator and keeps empty pieces: "Ann;;Bo" appends "Ann", "" and "Bo", and a
// trailing separator adds one empty name. An empty text still appends a single empty identity.
void PlayerIdentities::GenerateRandomIdentities() {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = playerNames.find(';', start);
        // For the last piece end is npos, and substr cuts the oversized count at the end of the
        // text.
        identities.push_back(PlayerIdentity{playerNames.substr(start, end - start)});
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    Shuffle(identities);
}

}  // namespace breakroom::game
