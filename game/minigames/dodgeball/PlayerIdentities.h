#pragma once
// PlayerIdentities: the display names characters are given and the name tag that shows them,
// a data asset found once among the built-in resources. A tag (hudTemplate) has the children
// "Name" (a text label), "Border/Mask/Flag" (a flag picture) and "Arrow" (the player's marker)
// and a horizontal layout on its root. An enemy's tag shows its drawn name and flag; the
// player's shows the arrow.

#include <string>
#include <vector>

#include "game/foundation/LazySingleton.h"
#include "game/minigames/dodgeball/PlayerIdentity.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

class CharacterIdentity;

class PlayerIdentities : public SingletonDataAsset<PlayerIdentities> {
public:
    // Names of the tag's parts.
    static constexpr std::string_view kNameChild = "Name";
    static constexpr std::string_view kFlagChild = "Border/Mask/Flag";
    static constexpr std::string_view kArrowChild = "Arrow";
    // The player's own name on its tag.
    static constexpr std::string_view kPlayerName = "you";

    // The text of the names asset: display names separated by ";".
    std::string playerNames;
    platform::engine::Ref<platform::engine::ObjectTemplate> hudTemplate;
    // Offset from the head bone when the tag is attached to it.
    platform::engine::Vec3 hudOffset{0, 0.35f, 0};
    // Local offset of the tag under the character.
    platform::engine::Vec3 hudOffsetOnCharacter{0, 2, 0};
    // Extra offset of the player's own tag.
    platform::engine::Vec3 playerWithArrowOffset{0, 0.5f, 0};
    // The names drawn from.
    std::vector<PlayerIdentity> identities;

    // An entry of `identities` at a uniform index (the world's Random); names may repeat
    // between draws. An empty identity, with an error logged, when there is no asset or no name.
    static PlayerIdentity GetRandomIdentity();

    // Gives the character a drawn identity and a tag attached to its head bone at hudOffset:
    // for the player the arrow alone, else the name and flag.
    static CharacterIdentity* SetIdentity(platform::engine::SceneObject& character, bool isPlayer,
                                          bool changeModel);
    // Gives the character the identity "you" and a tag under it at hudOffsetOnCharacter plus
    // playerWithArrowOffset, showing the arrow and no flag.
    static CharacterIdentity* SetPlayerIdentityOnCharacter(
        platform::engine::SceneObject& character);
    // Gives the character a drawn identity and a tag under it at hudOffsetOnCharacter showing
    // the name and flag; returns the new identity.
    static CharacterIdentity* SetIdentityOnCharacter(platform::engine::SceneObject& character);

    // Editor command: appends one identity per ";"-separated piece of playerNames (empty pieces
    // too), then shuffles the whole list.
    void GenerateRandomIdentities();

private:
    static CharacterIdentity& AddIdentity(platform::engine::SceneObject& character,
                                          PlayerIdentity identity);
    // The tag made under the character, or nullptr without an asset or template (logged).
    platform::engine::SceneObject* MakeTag(platform::engine::SceneObject& character) const;
};

}  // namespace breakroom::game
