/*
 * Keeps shader properties in a small vector searched from front to back, with one entry per id.
 * Setters go through FindOrAdd and readers through Find, which adds nothing.
 */
#include "platform/render/ShaderPropertySet.h"

namespace breakroom::platform::render {

const ShaderPropertyValue* ShaderPropertySet::Find(int id) const {
    for (const ShaderPropertyValue& v : _values) {
        if (v.id == id)
            return &v;
    }
    return nullptr;
}

// The reference lasts only until the next add, which may reallocate the vector.
ShaderPropertyValue& ShaderPropertySet::FindOrAdd(int id) {
    for (ShaderPropertyValue& v : _values) {
        if (v.id == id)
            return v;
    }
    _values.push_back({.id = id});
    return _values.back();
}

// An id holds one kind at a time: after SetFloat on the same id, HasColor is false.
void ShaderPropertySet::SetColor(int id, Color color) {
    ShaderPropertyValue& v = FindOrAdd(id);
    v.type = ShaderPropertyType::Color;
    v.color = color;
}

Color ShaderPropertySet::GetColor(int id) const {
    const ShaderPropertyValue* v = Find(id);
    return v && v->type == ShaderPropertyType::Color ? v->color : Color::Clear();
}

bool ShaderPropertySet::HasColor(int id) const {
    const ShaderPropertyValue* v = Find(id);
    return v && v->type == ShaderPropertyType::Color;
}

void ShaderPropertySet::SetFloat(int id, float value) {
    ShaderPropertyValue& v = FindOrAdd(id);
    v.type = ShaderPropertyType::Float;
    v.value = value;
}

float ShaderPropertySet::GetFloat(int id) const {
    const ShaderPropertyValue* v = Find(id);
    return v && v->type == ShaderPropertyType::Float ? v->value : 0.0f;
}

bool ShaderPropertySet::HasFloat(int id) const {
    const ShaderPropertyValue* v = Find(id);
    return v && v->type == ShaderPropertyType::Float;
}

// Order does not matter. Ids are unique within a set, so equal sizes plus a match for each entry
// here prove equality.
bool ShaderPropertySet::operator==(const ShaderPropertySet& o) const {
    if (_values.size() != o._values.size())
        return false;
    for (const ShaderPropertyValue& v : _values) {
        const ShaderPropertyValue* w = o.Find(v.id);
        if (!w || w->type != v.type)
            return false;
        // Only the field of the current kind counts; a value left from the other kind is ignored.
        if (v.type == ShaderPropertyType::Color ? !(w->color == v.color) : w->value != v.value)
            return false;
    }
    return true;
}

}  // namespace breakroom::platform::render
