#pragma once
// The interface's component kinds as content names them: canvases, graphics, mesh effects,
// controls and layout. Each kind's editor-set fields and the operations wired events call are
// declared here, so the classes stay free of the content layer.

#include "platform/content/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RingGraphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/ShineEffect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace breakroom::platform::ui {

void Describe(content::EnumBuilder<CanvasScaleMode>& b);
void Describe(content::EnumBuilder<CanvasScreenMatchMode>& b);
void Describe(content::EnumBuilder<ImageType>& b);
void Describe(content::EnumBuilder<FillMethod>& b);
void Describe(content::EnumBuilder<FontStyle>& b);
void Describe(content::EnumBuilder<HorizontalWrapMode>& b);
void Describe(content::EnumBuilder<VerticalWrapMode>& b);
void Describe(content::EnumBuilder<TextAnchor>& b);
void Describe(content::EnumBuilder<TextAlignment>& b);
void Describe(content::EnumBuilder<TextOverflow>& b);
void Describe(content::EnumBuilder<SelectionTransition>& b);
void Describe(content::EnumBuilder<SliderDirection>& b);
void Describe(content::EnumBuilder<MovementType>& b);
void Describe(content::EnumBuilder<FitMode>& b);

void Describe(content::TypeBuilder<ColorBlock>& b);
void Describe(content::TypeBuilder<RectOffset>& b);

void Describe(content::TypeBuilder<Canvas>& b);
void Describe(content::TypeBuilder<CanvasGroup>& b);
void Describe(content::TypeBuilder<Graphic>& b);
void Describe(content::TypeBuilder<Image>& b);
void Describe(content::TypeBuilder<TextGraphic>& b);
void Describe(content::TypeBuilder<Text>& b);
void Describe(content::TypeBuilder<TextLabel>& b);
void Describe(content::TypeBuilder<RingGraphic>& b);
void Describe(content::TypeBuilder<Shadow>& b);
void Describe(content::TypeBuilder<Outline>& b);
void Describe(content::TypeBuilder<ShineEffect>& b);
void Describe(content::TypeBuilder<Selectable>& b);
void Describe(content::TypeBuilder<Button>& b);
void Describe(content::TypeBuilder<Toggle>& b);
void Describe(content::TypeBuilder<Slider>& b);
void Describe(content::TypeBuilder<ScrollRect>& b);
void Describe(content::TypeBuilder<LayoutGroup>& b);
void Describe(content::TypeBuilder<HorizontalLayoutGroup>& b);
void Describe(content::TypeBuilder<VerticalLayoutGroup>& b);
void Describe(content::TypeBuilder<LayoutElement>& b);
void Describe(content::TypeBuilder<ContentSizeFitter>& b);
void Describe(content::TypeBuilder<RectMask>& b);

// Registers every interface kind with the world's content registry; sprite and font names are
// resources (checked once the media are loaded, see CheckResourceNames).
void RegisterUiContentKinds(engine::World& world);

}  // namespace breakroom::platform::ui
