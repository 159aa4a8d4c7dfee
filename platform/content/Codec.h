#pragma once
// How each field type is read from content JSON and written back (one header per family of
// field types, all included here). Codec<T> has
//   static std::string Expected();                          what a value looks like
//   static bool Read(const Json&, T& out, ReadContext&);    false (errors added) when refused
//   static Json Write(const T&, WriteContext&);
// for: bool, std::int32_t, float, std::string, described enums (by name), Vec2, Vec3, Quat
// (Euler degrees), Color ("#RRGGBB", "#RRGGBBAA"), AnimationCurve, Gradient, std::vector of
// any of these, std::array<T, N> (a list of exactly N), described records (nested objects),
// std::unique_ptr<Base> of a registered polymorphic base ({"kind": ..., fields}), references
// (Ref<SceneObject> and Ref<Component kind> by path in the file, Ref<Resource type> by resource
// name) and WiredEvent<Args...> (a list of calls). Reads never throw; values are checked before
// they are stored.

#include "platform/content/CodecBase.h"
#include "platform/content/CodecEvents.h"
#include "platform/content/CodecReferences.h"
#include "platform/content/CodecValues.h"
