/*
 * Writes upgrade amounts into fields of other objects, found by a dotted path through the type
 * registry. Enabling writes all complete entries once and then subscribes to the manager, whose
 * event triggers the same full pass again. Each entry becomes a MemberValue that SetValueRecursive
 * carries down the path, one member per call, to a number at its end. Values reached through a
 * property are changed in a copy, which is handed back to the owner as the calls return. The first
 * entry that fails ends the pass.
 */
#include "game/economy/upgrades/UpgradesController.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "game/economy/upgrades/UpgradesManager.h"
#include "platform/content/TypeDescriptor.h"
#include "platform/content/TypeRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace breakroom::game {

using platform::content::FieldInfo;
using platform::content::MemberValue;
using platform::content::TypeRegistry;
using platform::engine::Error;
using platform::engine::Result;

namespace {

// Text for error messages. The order of the tests matters: a record is named by its type, a number
// by its value, and only what is left falls back to the short type name.
std::string DescribePlace(const platform::content::ValueType* type, const void* place) {
    if (type->record)
        return type->record->typeName();
    if (type->IsNumber())
        return fmt::format("{}", type->toNumber(place));
    if (type->IsList())
        return "a list";
    return platform::content::ShortTypeName(*type->type);
}

std::optional<long long> ParseIndex(std::string_view s) {
    long long i = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), i);
    // The whole part must be a number: "2" is an index, while "2x" and an empty part are not. A
    // negative number passes here and is refused by the caller's range check.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return i;
}

}  // namespace

MemberTarget FieldWithUpgradeSettingsKey::TargetOf(platform::engine::Object& object,
                                                   const TypeRegistry& registry) {
    MemberTarget t;
    const platform::content::KindEntry* kind = registry.FindByType(typeid(object));
    std::string name;
    if (auto* c = dynamic_cast<platform::engine::Component*>(&object))
        name = c->gameObject().name();
    else if (auto* r = dynamic_cast<platform::engine::Resource*>(&object))
        name = r->name();
    t.description = fmt::format(
        "{} ({})", name, kind ? kind->name : platform::content::ShortTypeName(typeid(object)));
    // An object whose kind is not registered keeps no descriptor; the walk then fails at the first
    // member with an error that carries the description made above.
    if (kind && kind->selfFromObject) {
        t.self = kind->selfFromObject(object);
        t.descriptor = kind->descriptor;
    }
    return t;
}

// Handles the first part of the path and calls itself for the rest. For "waves.2.speed", the first
// call finds the list "waves", uses up "2" as an index and passes that element on with "speed";
// the second call finds "speed" and writes the number.
Result<void> FieldWithUpgradeSettingsKey::SetValueRecursive(const MemberValue& value,
                                                            MemberTarget& target,
                                                            std::string_view path,
                                                            const TypeRegistry& registry,
                                                            platform::engine::Log& log) {
    // An empty path counts as success and writes nothing.
    if (path.empty())
        return {};
    const std::size_t dot = path.find('.');
    const std::string_view head = path.substr(0, dot);
    std::string_view rest =
        dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);

    // A missing descriptor, an unknown name and a member without a type all end in the same error
    // below.
    const FieldInfo* member = target.descriptor ? target.descriptor->FindField(head) : nullptr;
    const platform::content::ValueType* type = member ? member->Type() : nullptr;
    if (!type) {
        return Error{fmt::format("Member '{}' on target {} is neither a field nor property", head,
                                 target.description)};
    }
    if (!member->IsProperty() && target.byValue && target.descriptor->readOnly()) {
        log.Warning(
            "You probably shouldn't set a field on a readonly struct even though it works "
            "(sometimes)");
    }

    // Where the member's value is: in place, or a copy of a property's value.
    MemberValue copy;
    // No address means the value can only be had as a copy. The copy owns the memory that place
    // then points to, so it has to live until the write-back at the end.
    void* place = member->Address(target.self);
    if (!place) {
        copy = member->GetValue(target.self);
        place = copy.data.get();
    }
    // A list is indexed by the next part of the path when that is a number.
    if (type->IsList()) {
        const std::size_t dot2 = rest.find('.');
        if (std::optional<long long> i = ParseIndex(rest.substr(0, dot2))) {
            const std::size_t size = type->size(place);
            // A list of 3 takes the indexes 0 to 2. The sign is tested first, as a negative number
            // turned into an unsigned one would become huge.
            if (*i < 0 || static_cast<std::size_t>(*i) >= size) {
                return Error{
                    fmt::format("Index {} of '{}' on target {} is out of range (it holds {})", *i,
                                head, target.description, size)};
            }
            // The element is looked up while type still describes the list. From here on, type,
            // place and rest stand for the element, so the code below treats it like a plain
            // member.
            place = type->elementAt(place, static_cast<std::size_t>(*i));
            type = type->element;
            rest = dot2 == std::string_view::npos ? std::string_view() : rest.substr(dot2 + 1);
        }
    }

    if (!rest.empty()) {
        if (type->referenced) {
            // Another object: it is changed where it is, nothing goes back to this one.
            platform::engine::Object* object = type->referenced(place);
            if (!object) {
                return Error{fmt::format("Member '{}' on target {} refers to nothing", head,
                                         target.description)};
            }
            // Returning from here skips the write-back, so a property without a setter can still
            // be passed through when it refers to another object.
            MemberTarget child = TargetOf(*object, registry);
            return SetValueRecursive(value, child, rest, registry, log);
        }
        // The child works on place, which may be the copy made above. If it fails, the early
        // return leaves the owner's property as it was.
        MemberTarget child{place, type->record, true, DescribePlace(type, place)};
        if (Result<void> r = SetValueRecursive(value, child, rest, registry, log); !r)
            return r;
    } else {
        // Only numbers can be written. Since the value goes through toNumber and fromNumber, its
        // type may differ from the member's, such as a float written into an integer.
        if (!type->IsNumber() || !value.type || !value.type->IsNumber()) {
            return Error{fmt::format("Member '{}' on target {} holds {}, which cannot take {}",
                                     head, target.description,
                                     platform::content::ShortTypeName(*type->type),
                                     value.type ? DescribePlace(value.type, value.data.get())
                                                : std::string("no value"))};
        }
        if (member->IsProperty() && !member->CanWrite())
            return Error{
                fmt::format("Property '{}' on target {} is readonly", head, target.description)};
        type->fromNumber(place, value.type->toNumber(value.data.get()));
    }
    // A property's changed copy goes back into its owner.
    if (copy) {
        // For "size.x" with size a property, x has so far changed only in the copy, and without a
        // setter it cannot reach the owner. With nested properties the innermost copy goes back
        // first, so each outer copy already holds the change when its turn comes.
        if (!member->CanWrite())
            return Error{
                fmt::format("Property '{}' on target {} is readonly", head, target.description)};
        member->SetValue(target.self, copy.data.get());
    }
    return {};
}

Result<void> FieldWithUpgradeSettingsKey::SetValue(const MemberValue& value) const {
    platform::engine::Object* object = m_Target.Get();
    platform::engine::World* world = platform::engine::World::Current();
    if (!object || !world)
        return Error{"the target is not set"};
    const TypeRegistry& registry = TypeRegistry::Of(*world);
    MemberTarget t = TargetOf(*object, registry);
    return SetValueRecursive(value, t, m_FieldPath, registry, world->log);
}

void UpgradesController::OnEnable() {
    // Written before subscribing, because the event only tells of later changes and the levels may
    // already be above 0.
    SetPropertiesValues();
    if (!_subscribedTo) {
        if (UpgradesManager* manager = UpgradesManager::Instance()) {
            _subscribedTo = manager;
            _token = manager->OnUpgraded.Add(
                [this](std::string_view key, float amount, std::int32_t level) {
                    UpdatePropertyValues(key, amount, level);
                });
        }
    }
}

void UpgradesController::OnDisable() {
    Unsubscribe();
}

void UpgradesController::OnDestroy() {
    // Unsubscribe clears its reference, so running it here after OnDisable does no harm.
    Unsubscribe();
}

void UpgradesController::Unsubscribe() {
    if (UpgradesManager* manager = _subscribedTo.Get())
        manager->OnUpgraded.Remove(_token);
    _subscribedTo.Reset();
    _token = 0;
}

void UpgradesController::UpdatePropertyValues(std::string_view /*key*/, float /*amount*/,
                                              std::int32_t /*level*/) {
    // The arguments are ignored: a change to one upgrade rewrites the fields of all entries from
    // the manager's current values.
    SetPropertiesValues();
}

// Returns how many entries were written. Incomplete entries are skipped without being counted, so
// the result can be lower than the number of entries even when nothing failed.
int UpgradesController::SetPropertiesValues() {
    UpgradesManager* manager = UpgradesManager::Instance();
    if (!manager) {
        // Writing 0 for every upgrade would wipe the tuning values the scene was made with.
        if (!_warnedNoManager)
            world().log.Warning(
                "UpgradesController on '{}': there is no UpgradesManager in the "
                "scene; no upgrade value is written",
                gameObject().name());
        // Limits the warning to one per controller, however often the values are set without a
        // manager.
        _warnedNoManager = true;
        return 0;
    }
    int written = 0;
    for (std::size_t i = 0; i < driveableProperty.m_Fields.size(); ++i) {
        const FieldWithUpgradeSettingsKey& f = driveableProperty.m_Fields[i];
        if (f.m_UpgradeKeyName.empty() || !f.m_Target || f.m_FieldPath.empty())
            continue;
        const float amount = manager->GetUpgradeValue(f.m_UpgradeKeyName);
        MemberValue value;
        if (f.m_IsInteger) {
            std::int32_t whole = 0;
            // Uses the registry's own conversion to int32, so a whole-number entry is converted by
            // the same rule as a write into an int32 member.
            platform::content::ValueTypeOf<std::int32_t>().fromNumber(&whole, amount);
            value = platform::content::MakeMemberValue<std::int32_t>(whole);
        } else {
            value = platform::content::MakeMemberValue<float>(amount);
        }
        Result<void> r = f.SetValue(value);
        if (!r) {
            world().log.Error(
                "UpgradesController on '{}': entry {} ('{}' of '{}') was not "
                "written, nor the entries after it: {}",
                gameObject().name(), i, f.m_FieldPath, f.m_UpgradeKeyName, r.GetError().message);
            // Earlier entries keep their new values; nothing is rolled back. If the entry at index
            // 2 fails and none was skipped, the result is 2.
            return written;
        }
        ++written;
    }
    return written;
}

}  // namespace breakroom::game
