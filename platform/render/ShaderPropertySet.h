#pragma once
// ShaderPropertySet: named colour and float values for a shader, the common part of a Material
// and of a MaterialPropertyBlock. Values are found by property id (ShaderProperty::ToID) or by
// name. Reading a property that is not set, or is set as the other kind, gives the default:
// a fully transparent black colour, or 0.

#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/ShaderProperty.h"

namespace breakroom::platform::render {

using engine::Color;

enum class ShaderPropertyType { Color, Float };

struct ShaderPropertyValue {
    int id = 0;
    ShaderPropertyType type = ShaderPropertyType::Color;
    Color color;
    float value = 0;
};

class ShaderPropertySet {
public:
    void SetColor(int id, Color color);
    void SetColor(std::string_view name, Color color) {
        SetColor(ShaderProperty::ToID(name), color);
    }
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(ShaderProperty::ToID(name)); }
    bool HasColor(int id) const;
    bool HasColor(std::string_view name) const { return HasColor(ShaderProperty::ToID(name)); }

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) {
        SetFloat(ShaderProperty::ToID(name), value);
    }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(ShaderProperty::ToID(name)); }
    bool HasFloat(int id) const;
    bool HasFloat(std::string_view name) const { return HasFloat(ShaderProperty::ToID(name)); }

    // Set as either kind.
    bool HasProperty(int id) const { return Find(id) != nullptr; }
    bool HasProperty(std::string_view name) const {
        return HasProperty(ShaderProperty::ToID(name));
    }

    // Every value, in the order the properties were first set.
    std::span<const ShaderPropertyValue> values() const { return _values; }
    bool isEmpty() const { return _values.empty(); }
    void Clear() { _values.clear(); }

    bool operator==(const ShaderPropertySet&) const;

private:
    const ShaderPropertyValue* Find(int id) const;
    ShaderPropertyValue& FindOrAdd(int id);

    std::vector<ShaderPropertyValue> _values;
};

}  // namespace breakroom::platform::render
