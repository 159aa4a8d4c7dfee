#pragma once
// UpgradesController: pushes the current upgrade amounts into fields of components and data
// assets, so an upgrade drives any tuning value without code of its own. Each entry names a
// target, a dot-separated member path on it and an upgrade key; every entry is written when
// the controller is enabled and again after every purchase attempt (whichever upgrade changed).
//
// A path walks the content description of the target's kind: "maxThrowForce.constantValue"
// writes a member of a record held by value and stores the changed copy back into its owner;
// a list is indexed by a number in the path ("levels.2.speed"); a reference to another
// component or asset goes on into that object. A whole-number entry writes the amount
// truncated toward zero; a number written into a field of the other number type is converted.
// A path that does not work (no such member, an empty reference, an index out of range, a
// read-only property, a value of the wrong type) logs why and ends that pass: the entries after
// it are not written.
//
// The controller listens to the manager once, from its first enable, and stops on disable and
// on destroy. Without a manager in the scene nothing is written.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/MemberAccess.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Result.h"
#include "platform/engine/World.h"

namespace breakroom::platform::content {
class TypeRegistry;
class TypeDescriptor;
}  // namespace breakroom::platform::content

namespace breakroom::game {

class UpgradesManager;

// What a member path is walked on: a described object or record, or a plain value.
struct MemberTarget {
    void* self = nullptr;
    const platform::content::TypeDescriptor* descriptor = nullptr;  // null: no members
    // Held by value inside its owner (a record, a number), not an object reached by reference.
    bool byValue = false;
    // How messages name it: "Player (PlayerArrowThrower)", a record's type name, a number.
    std::string description;
};

struct FieldWithUpgradeSettingsKey {
    platform::engine::Ref<platform::engine::Object> m_Target;  // a component or a data asset
    std::string m_FieldPath;
    std::string m_UpgradeKeyName;
    bool m_IsInteger = false;

    platform::engine::Object* target() const { return m_Target.Get(); }
    const std::string& fieldPath() const { return m_FieldPath; }
    const std::string& upgradeKeyName() const { return m_UpgradeKeyName; }
    bool IsInteger() const { return m_IsInteger; }

    // Writes `value` at m_FieldPath on m_Target; the error says why it could not.
    platform::engine::Result<void> SetValue(const platform::content::MemberValue& value) const;
    // Writes the number `value` at `path` in `target`. Members held by value are changed where
    // they are held; a property's value is taken as a copy, changed, and written back into
    // its owner, at every level of the path.
    static platform::engine::Result<void> SetValueRecursive(
        const platform::content::MemberValue& value, MemberTarget& target, std::string_view path,
        const platform::content::TypeRegistry& registry, platform::engine::Log& log);

    // The target an engine object is walked as: its registered kind's description.
    static MemberTarget TargetOf(platform::engine::Object& object,
                                 const platform::content::TypeRegistry& registry);
};

struct DriveableUpgradeProperty {
    std::vector<FieldWithUpgradeSettingsKey> m_Fields;
    std::vector<FieldWithUpgradeSettingsKey>& fields() { return m_Fields; }
    const std::vector<FieldWithUpgradeSettingsKey>& fields() const { return m_Fields; }
};

class UpgradesController : public platform::engine::Component {
public:
    DriveableUpgradeProperty driveableProperty;

    // Writes every entry, in order, stopping at the first that fails. Returns the number of
    // entries written.
    int SetPropertiesValues();
    void UpdatePropertyValues(std::string_view key, float amount, std::int32_t level);

    bool subscribed() const { return _subscribedTo.IsValid(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    platform::engine::Ref<UpgradesManager> _subscribedTo;
    platform::engine::ListenerToken _token = 0;
    bool _warnedNoManager = false;
};

}  // namespace breakroom::game
