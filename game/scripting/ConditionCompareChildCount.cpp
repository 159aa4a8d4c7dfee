/*
 * Counts an object's direct children and compares the count with a number read for the target.
 * Both sides are floats, and the chosen comparison decides whether they are matched with a
 * tolerance, as rounded integers or by plain ordering.
 */
#include "game/scripting/ConditionCompareChildCount.h"

#include "platform/engine/Math.h"
#include "platform/vscript/ScriptError.h"
#include "platform/vscript/Value.h"

namespace breakroom::game {

bool ConditionCompareChildCount::Check(platform::engine::SceneObject* target) {
    platform::engine::SceneObject* object = variable.Get();
    // Checked before the count is taken, since childCount is called through this pointer.
    if (!object)
        throw platform::vscript::ScriptError::MissingReference(
            "ConditionCompareChildCount needs 'variable' set to a scene object");
    const float n = static_cast<float>(object->childCount());
    const float v = compareTo.Get(target);
    switch (comparison) {
        case Comparison::Equal:
            return platform::engine::math::Approximately(n, v);
        case Comparison::EqualInteger: {
            // A value beyond the int range equals no child count.
            auto rn = platform::vscript::RoundToInt32HalfToEven(n);
            // A compareTo of 2.5 rounds to 2 and matches two children, while 3.5 rounds to 4 and
            // matches four.
            auto rv = platform::vscript::RoundToInt32HalfToEven(v);
            return rn && rv && *rn == *rv;
        }
        case Comparison::Less:
            return n < v;
        case Comparison::LessOrEqual:
            return n <= v;
        case Comparison::Greater:
            return n > v;
        case Comparison::GreaterOrEqual:
            return n >= v;
    }
    return false;
}

}  // namespace breakroom::game
