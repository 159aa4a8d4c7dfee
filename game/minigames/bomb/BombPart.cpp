/*
 * Handles a press on one bomb part, as a one-time cut for a cable or a repeatable punch for a
 * button, and then reports it through onPressed.
 */
#include "game/minigames/bomb/BombPart.h"

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenShortcuts.h"

namespace breakroom::game {

using namespace platform;

void BombPart::OnEnable() {
    _cut = false;
    if (engine::SceneObject* piece = cutPiece.Get())
        piece->SetActive(false);
}

void BombPart::Press() {
    if (_cut)
        return;
    ++_presses;
    if (isCable) {
        _cut = true;
        if (engine::SceneObject* piece = cutPiece.Get())
            piece->SetActive(true);
        // The whole wire goes and the cut piece stays; the component stays to answer IsCut.
        engine::SceneObject* piece = cutPiece.Get();
        for (int i = 0; i < transform().childCount(); ++i) {
            engine::SceneObject& child = transform().GetChild(i)->gameObject();
            if (&child != piece)
                child.SetActive(false);
        }
    } else {
        engine::Transform& t = transform();
        // Finishes a punch still running, so a quick second press does not start from a half-sunk
        // position.
        tween::RunnerOf(t).Complete(gameObject());
        tween::PunchPosition(t, t.localRotation() * engine::Vec3{0, -pressDepth, 0}, pressSeconds,
                             1, 0);
    }
    // Raised last, so a listener that asks IsCut about a cable already gets true.
    onPressed.Invoke(static_cast<std::int32_t>(part));
}

}  // namespace breakroom::game
