/*
 * Tells the content system which overlay components exist and which of their members content may
 * reach by name. Each Describe overload lists one type's fields and callable operations on a
 * TypeBuilder, and RegisterUiOverlayKinds enters the types in a world's registry. A new overlay
 * component needs both: its own Describe and a line in the registration.
 */
#include "game/ui/ContentKinds.h"
#include "game/ui/overlays/BubbleOverObject.h"
#include "game/ui/overlays/ImageAtWorldPosition.h"
#include "game/ui/overlays/MarkerOverObject.h"
#include "game/ui/overlays/UI_BubbleElementController.h"
#include "game/ui/overlays/UI_BubleImageController.h"
#include "game/ui/overlays/WindowBubbleImages.h"
#include "game/ui/overlays/WindowCheckmark.h"
#include "game/ui/overlays/WindowMessage.h"
#include "game/ui/overlays/WindowUISprites.h"
#include "game/ui/widgets/ContentKinds.h"
#include "platform/content/TypeRegistry.h"
#include "platform/tween/ContentKinds.h"
#include "platform/ui/ContentKinds.h"

namespace breakroom::game {

using platform::content::TypeBuilder;

// The string is the name content uses and the member pointer is where the value goes. Renaming the
// C++ member alone leaves content valid; changing the string breaks content that uses the old
// name.
void Describe(TypeBuilder<WindowMessage>& b) {
    b.Base<WindowBaseAnimated>().Field("messageText", &WindowMessage::messageText);
}

void Describe(TypeBuilder<WindowCheckmark>& b) {
    // This window builds on WindowBase directly, whereas WindowMessage goes through
    // WindowBaseAnimated; the Base call has to follow the class's real parent.
    b.Base<WindowBase>()
        .Field("checkMarkAnimator", &WindowCheckmark::checkMarkAnimator)
        .Field("eventname", &WindowCheckmark::eventname)
        .Field("openDuration", &WindowCheckmark::openDuration)
        .Field("openEase", &WindowCheckmark::openEase)
        .Operation("DisplayUnlockedAnimation", &WindowCheckmark::DisplayUnlockedAnimation);
}

// No Base is named here or for the other plain components below; only the window types name one.
void Describe(TypeBuilder<UI_BubleImageController>& b) {
    b.Field("backgroundImage", &UI_BubleImageController::backgroundImage)
        .Field("targetImage", &UI_BubleImageController::targetImage)
        .Field("crossOutImage", &UI_BubleImageController::crossOutImage);
}

void Describe(TypeBuilder<UI_BubbleElementController>& b) {
    b.Field("imageController", &UI_BubbleElementController::imageController)
        .Field("tweenTime", &UI_BubbleElementController::tweenTime)
        .Operation("DeactivateSelf", &UI_BubbleElementController::DeactivateSelf);
}

void Describe(TypeBuilder<WindowBubbleImages>& b) {
    b.Base<WindowBase>()
        .Field("minBubbleImages", &WindowBubbleImages::minBubbleImages)
        .Field("bubble", &WindowBubbleImages::bubble)
        .Operation("PopulatePool", &WindowBubbleImages::PopulatePool);
}

void Describe(TypeBuilder<ImageAtWorldPosition>& b) {
    b.Field("image", &ImageAtWorldPosition::image);
}

void Describe(TypeBuilder<WindowUISprites>& b) {
    b.Base<WindowBase>()
        .Field("minSprites", &WindowUISprites::minSprites)
        .Field("imageSprite", &WindowUISprites::imageSprite)
        .Field("tweenDuration", &WindowUISprites::tweenDuration)
        .Operation("PopulatePool", &WindowUISprites::PopulatePool);
}

void Describe(TypeBuilder<BubbleOverObject>& b) {
    b.Field("bubbles", &BubbleOverObject::bubbles)
        .Field("target", &BubbleOverObject::target)
        .Field("picture", &BubbleOverObject::picture)
        .Field("atlasPicture", &BubbleOverObject::atlasPicture)
        .Field("displayCross", &BubbleOverObject::displayCross)
        .Field("lifeTime", &BubbleOverObject::lifeTime)
        .Field("offset", &BubbleOverObject::offset)
        .Field("color", &BubbleOverObject::color)
        .Operation("Show", [](BubbleOverObject& o) { o.Show(); });
}

void Describe(TypeBuilder<MarkerOverObject>& b) {
    b.Field("markers", &MarkerOverObject::markers)
        .Field("target", &MarkerOverObject::target)
        .Field("picture", &MarkerOverObject::picture)
        .Field("atlasPicture", &MarkerOverObject::atlasPicture)
        .Field("color", &MarkerOverObject::color)
        .Field("pulse", &MarkerOverObject::pulse)
        .Field("showOnStart", &MarkerOverObject::showOnStart)
        .Operation("Show", [](MarkerOverObject& o) { o.Show(); })
        .Operation("Hide", &MarkerOverObject::Hide);
}

void RegisterUiOverlayKinds(platform::engine::World& world) {
    // The registry belongs to the given world, so the registration has to be made for each world
    // that loads these components.
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<WindowMessage>("WindowMessage");
    kinds.RegisterComponent<WindowCheckmark>("WindowCheckmark");
    // The registered string matches the class name letter for letter, including its spelling,
    // which differs from that of UI_BubbleElementController. Content has to use the same spelling
    // to find the type.
    kinds.RegisterComponent<UI_BubleImageController>("UI_BubleImageController");
    kinds.RegisterComponent<UI_BubbleElementController>("UI_BubbleElementController");
    kinds.RegisterComponent<WindowBubbleImages>("WindowBubbleImages");
    kinds.RegisterComponent<ImageAtWorldPosition>("ImageAtWorldPosition");
    kinds.RegisterComponent<WindowUISprites>("WindowUISprites");
    kinds.RegisterComponent<BubbleOverObject>("BubbleOverObject");
    kinds.RegisterComponent<MarkerOverObject>("MarkerOverObject");
}

}  // namespace breakroom::game
