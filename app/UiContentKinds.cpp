// The interface kinds the game's content uses (canvas, text, image, button), described here
// until the interface module describes its own kinds for content.

#include "app/Commands.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace breakroom::platform::ui {

using content::TypeBuilder;

// These overloads live in the namespace of the component types, where argument-dependent lookup
// finds them for a TypeBuilder<Canvas> or its siblings even from a template in another namespace.
// Moved elsewhere, they could go unfound.
void Describe(TypeBuilder<Canvas>& b);
void Describe(TypeBuilder<Text>& b);
void Describe(TypeBuilder<Image>& b);
void Describe(TypeBuilder<Button>& b);

// Each string is the field's name for content and the member pointer ties it to the C++ field.
// Renaming the C++ member therefore does not rename it in content.
void Describe(TypeBuilder<Canvas>& b) {
    b.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

// SetTextOrHide is a method, so it is described as an operation and not as a field.
void Describe(TypeBuilder<Text>& b) {
    b.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("raycastTarget", &Text::raycastTarget)
        .Operation("SetTextOrHide", &Text::SetTextOrHide);
}

void Describe(TypeBuilder<Image>& b) {
    b.Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("preserveAspect", &Image::preserveAspect);
}

void Describe(TypeBuilder<Button>& b) {
    b.Field("onClick", &Button::onClick)
        .Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic);
}

}  // namespace breakroom::platform::ui

namespace breakroom::app {

// The registry belongs to the world passed in, so each world needs its own call.
void RegisterUiContentKinds(platform::engine::World& world) {
    auto& kinds = platform::content::TypeRegistry::Of(world);
    kinds.RegisterComponent<platform::ui::Canvas>("Canvas");
    kinds.RegisterComponent<platform::ui::Text>("Text");
    kinds.RegisterComponent<platform::ui::Image>("Image");
    kinds.RegisterComponent<platform::ui::Button>("Button");
}

}  // namespace breakroom::app
