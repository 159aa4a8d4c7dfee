/*
 * Ties the strings used in content to the interface's enum values, fields and operations. Each
 * Describe overload fills one builder and is chosen by the builder's template argument, while
 * RegisterUiContentKinds registers the component classes with the world's registry under their
 * content names. Derived kinds name their base instead of repeating its entries, so Graphic,
 * TextGraphic, Selectable and LayoutGroup are described but not registered. The strings are
 * separate from the C++ identifiers: renaming a member must leave its string alone if existing
 * content is to keep matching.
 */
#include "platform/ui/ContentKinds.h"

#include <string>

#include "platform/content/TypeRegistry.h"

namespace breakroom::platform::ui {

using content::EnumBuilder;
using content::TypeBuilder;

// An unqualified Describe(b) in another namespace finds these overloads by argument-dependent
// lookup, since the builder's template argument belongs to this namespace. Keep each overload
// beside the type it describes.
void Describe(EnumBuilder<CanvasScaleMode>& b) {
    b.Value("ConstantPixelSize", CanvasScaleMode::ConstantPixelSize)
        .Value("ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize);
}

// Names and values are paired by hand, so a value added to an enum has no name here until it gets
// its own line.
void Describe(EnumBuilder<CanvasScreenMatchMode>& b) {
    b.Value("Expand", CanvasScreenMatchMode::Expand)
        .Value("MatchWidthOrHeight", CanvasScreenMatchMode::MatchWidthOrHeight);
}

void Describe(EnumBuilder<ImageType>& b) {
    b.Value("Simple", ImageType::Simple)
        .Value("Sliced", ImageType::Sliced)
        .Value("Filled", ImageType::Filled);
}

void Describe(EnumBuilder<FillMethod>& b) {
    b.Value("Horizontal", FillMethod::Horizontal)
        .Value("Vertical", FillMethod::Vertical)
        .Value("Radial360", FillMethod::Radial360);
}

void Describe(EnumBuilder<FontStyle>& b) {
    b.Value("Normal", FontStyle::Normal)
        .Value("Bold", FontStyle::Bold)
        .Value("Italic", FontStyle::Italic)
        .Value("BoldAndItalic", FontStyle::BoldAndItalic);
}

// Both wrap enums have an Overflow; the names do not clash because each goes to its own enum's
// builder.
void Describe(EnumBuilder<HorizontalWrapMode>& b) {
    b.Value("Wrap", HorizontalWrapMode::Wrap).Value("Overflow", HorizontalWrapMode::Overflow);
}

void Describe(EnumBuilder<VerticalWrapMode>& b) {
    b.Value("Truncate", VerticalWrapMode::Truncate).Value("Overflow", VerticalWrapMode::Overflow);
}

// Three rows by three columns, nine names. TextAlignment is a separate enum with other spellings:
// UpperLeft here is TopLeft there.
void Describe(EnumBuilder<TextAnchor>& b) {
    b.Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
}

// The top, middle and bottom rows have four names each, the fourth being justified; Baseline,
// Midline and Capline have three, so 3 * 4 + 3 * 3 = 21 names. The middle row has no prefix, and
// its Center is distinct from Midline.
void Describe(EnumBuilder<TextAlignment>& b) {
    b.Value("TopLeft", TextAlignment::TopLeft)
        .Value("Top", TextAlignment::Top)
        .Value("TopRight", TextAlignment::TopRight)
        .Value("TopJustified", TextAlignment::TopJustified)
        .Value("Left", TextAlignment::Left)
        .Value("Center", TextAlignment::Center)
        .Value("Right", TextAlignment::Right)
        .Value("Justified", TextAlignment::Justified)
        .Value("BottomLeft", TextAlignment::BottomLeft)
        .Value("Bottom", TextAlignment::Bottom)
        .Value("BottomRight", TextAlignment::BottomRight)
        .Value("BottomJustified", TextAlignment::BottomJustified)
        .Value("BaselineLeft", TextAlignment::BaselineLeft)
        .Value("Baseline", TextAlignment::Baseline)
        .Value("BaselineRight", TextAlignment::BaselineRight)
        .Value("MidlineLeft", TextAlignment::MidlineLeft)
        .Value("Midline", TextAlignment::Midline)
        .Value("MidlineRight", TextAlignment::MidlineRight)
        .Value("CaplineLeft", TextAlignment::CaplineLeft)
        .Value("Capline", TextAlignment::Capline)
        .Value("CaplineRight", TextAlignment::CaplineRight);
}

void Describe(EnumBuilder<TextOverflow>& b) {
    b.Value("Overflow", TextOverflow::Overflow).Value("Truncate", TextOverflow::Truncate);
}

void Describe(EnumBuilder<SelectionTransition>& b) {
    b.Value("None", SelectionTransition::None).Value("ColorTint", SelectionTransition::ColorTint);
}

void Describe(EnumBuilder<SliderDirection>& b) {
    b.Value("LeftToRight", SliderDirection::LeftToRight)
        .Value("RightToLeft", SliderDirection::RightToLeft)
        .Value("BottomToTop", SliderDirection::BottomToTop)
        .Value("TopToBottom", SliderDirection::TopToBottom);
}

void Describe(EnumBuilder<MovementType>& b) {
    b.Value("Unrestricted", MovementType::Unrestricted)
        .Value("Elastic", MovementType::Elastic)
        .Value("Clamped", MovementType::Clamped);
}

// ContentSizeFitter::Fit reads these. It tests for Unconstrained and MinSize only, so a further
// value would land in its preferred-size branch until handled there.
void Describe(EnumBuilder<FitMode>& b) {
    b.Value("Unconstrained", FitMode::Unconstrained)
        .Value("MinSize", FitMode::MinSize)
        .Value("PreferredSize", FitMode::PreferredSize);
}

// ColorBlock and RectOffset are named through Name because they are not among the components
// registered below, where component kinds receive their names.
void Describe(TypeBuilder<ColorBlock>& b) {
    b.Name("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier);
}

void Describe(TypeBuilder<RectOffset>& b) {
    b.Name("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

void Describe(TypeBuilder<Canvas>& b) {
    b.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("screenMatchMode", &Canvas::screenMatchMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
}

// The operations store their argument unchanged, so SetAlpha with 0.5 leaves alpha at 0.5.
// ignoreParentGroups can be set as a field but has no operation.
void Describe(TypeBuilder<CanvasGroup>& b) {
    b.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .Operation<float>("SetAlpha", [](CanvasGroup& g, float alpha) { g.alpha = alpha; })
        .Operation<bool>("SetInteractable", [](CanvasGroup& g, bool on) { g.interactable = on; })
        .Operation<bool>("SetBlocksRaycasts",
                         [](CanvasGroup& g, bool on) { g.blocksRaycasts = on; });
}

// Serves Image, TextGraphic and RingGraphic through Base<Graphic>. SetColor replaces color and
// leaves the run-time tint alone, so a graphic tinted by a control keeps its tint and drawColor
// multiplies the new colour by it.
void Describe(TypeBuilder<Graphic>& b) {
    b.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Operation<engine::Color>("SetColor",
                                  [](Graphic& g, const engine::Color& c) { g.color = c; });
}

// SetFillAmount only assigns a field, so it is a lambda with its argument type spelled out;
// SetNativeSize is bound to the class's own method.
void Describe(TypeBuilder<Image>& b) {
    b.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillOrigin", &Image::fillOrigin)
        .Operation<float>("SetFillAmount", [](Image& i, float amount) { i.fillAmount = amount; })
        .Operation("SetNativeSize", &Image::SetNativeSize);
}

// The shared part of Text and TextLabel. SetText just assigns the string, while SetTextOrHide runs
// the class's method, so a change to that method's behaviour needs no edit here.
void Describe(TypeBuilder<TextGraphic>& b) {
    b.Base<Graphic>()
        .Field("text", &TextGraphic::text)
        .Field("font", &TextGraphic::font)
        .Field("richText", &TextGraphic::richText)
        .Field("lineSpacing", &TextGraphic::lineSpacing)
        .Operation<std::string>("SetText",
                                [](TextGraphic& t, const std::string& value) { t.text = value; })
        .Operation("SetTextOrHide", &TextGraphic::SetTextOrHide);
}

// Lists only what Text adds: text and font are described by TextGraphic, color and raycastTarget
// by Graphic beneath it.
void Describe(TypeBuilder<Text>& b) {
    b.Base<TextGraphic>()
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow);
}

// A sibling of Text, not built on it. fontSize and alignment appear in both because TextGraphic's
// description does not include them.
void Describe(TypeBuilder<TextLabel>& b) {
    // fontStyle (style flags, an unsigned mask) has no content field type yet.
    b.Base<TextGraphic>()
        .Field("fontSize", &TextLabel::fontSize)
        .Field("alignment", &TextLabel::alignment)
        .Field("enableWordWrapping", &TextLabel::enableWordWrapping)
        .Field("overflowMode", &TextLabel::overflowMode);
}

// Builds on Graphic and not on Image, so it lists a sprite of its own, and progressColor is a
// second colour beside Graphic's color.
void Describe(TypeBuilder<RingGraphic>& b) {
    b.Base<Graphic>()
        .Field("progress", &RingGraphic::progress)
        .Field("progressColor", &RingGraphic::progressColor)
        .Field("sprite", &RingGraphic::sprite)
        .Field("thickness", &RingGraphic::thickness)
        .Field("startAngle", &RingGraphic::startAngle)
        .Field("clockwise", &RingGraphic::clockwise)
        .Field("segments", &RingGraphic::segments)
        .Operation<float>("SetProgress", [](RingGraphic& r, float p) { r.progress = p; });
}

// Described without Graphic as a base: effectColor belongs to the effect, and Graphic's SetColor
// is not among its operations.
void Describe(TypeBuilder<Shadow>& b) {
    b.Field("effectColor", &Shadow::effectColor)
        .Field("effectDistance", &Shadow::effectDistance)
        .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

// Adds nothing to Shadow's entries, but Outline is a type of its own to the builder and is
// registered under its own name.
void Describe(TypeBuilder<Outline>& b) {
    b.Base<Shadow>();
}

void Describe(TypeBuilder<ShineEffect>& b) {
    b.Field("color", &ShineEffect::color)
        .Field("width", &ShineEffect::width)
        .Field("rotation", &ShineEffect::rotation)
        .Field("duration", &ShineEffect::duration)
        .Field("loopDelay", &ShineEffect::loopDelay)
        .Field("ignoreTimeScale", &ShineEffect::ignoreTimeScale)
        .Operation("Play", &ShineEffect::Play);
}

// The common part of Button, Toggle and Slider. SetInteractable sets the flag on this one control;
// CanvasGroup's operation of the same name sets the group's flag.
void Describe(TypeBuilder<Selectable>& b) {
    b.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Operation<bool>("SetInteractable", [](Selectable& s, bool on) { s.interactable = on; });
}

void Describe(TypeBuilder<Button>& b) {
    b.Base<Selectable>().Field("onClick", &Button::onClick).Operation("Press", &Button::Press);
}

// The operations go through Toggle's own methods. Replacing them with lambdas that assign isOn, as
// simpler kinds do, would bypass whatever those methods do besides storing the value.
void Describe(TypeBuilder<Toggle>& b) {
    b.Base<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Operation("SetIsOn", &Toggle::SetIsOn)
        .Operation("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

// As in Toggle, the value operations are the class's own methods. minValue, maxValue and
// wholeNumbers are fields only, so no operation here changes the range.
void Describe(TypeBuilder<Slider>& b) {
    b.Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue)
        .Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
        .Operation("SetNormalizedValue", &Slider::SetNormalizedValue);
}

// Does not build on Selectable, so it has no interactable flag. The position lambdas forward one
// argument to the method of the same name, with its type written out; StopMovement takes no such
// wrapper.
void Describe(TypeBuilder<ScrollRect>& b) {
    b.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Operation<engine::Vec2>("SetNormalizedPosition",
                                 [](ScrollRect& s, engine::Vec2 p) { s.SetNormalizedPosition(p); })
        .Operation<float>("SetHorizontalNormalizedPosition",
                          [](ScrollRect& s, float v) { s.SetHorizontalNormalizedPosition(v); })
        .Operation<float>("SetVerticalNormalizedPosition",
                          [](ScrollRect& s, float v) { s.SetVerticalNormalizedPosition(v); })
        .Operation("StopMovement", &ScrollRect::StopMovement);
}

// Holds the entries for both layout groups, which add none of their own, so a field added here is
// described for the two alike.
void Describe(TypeBuilder<LayoutGroup>& b) {
    b.Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &LayoutGroup::childControlWidth)
        .Field("childControlHeight", &LayoutGroup::childControlHeight)
        .Field("childScaleWidth", &LayoutGroup::childScaleWidth)
        .Field("childScaleHeight", &LayoutGroup::childScaleHeight)
        .Field("reverseArrangement", &LayoutGroup::reverseArrangement);
}

// The constructor passes false to LayoutGroup, and that choice is not a content field: content
// makes it by picking the kind.
void Describe(TypeBuilder<HorizontalLayoutGroup>& b) {
    b.Base<LayoutGroup>();
}

void Describe(TypeBuilder<VerticalLayoutGroup>& b) {
    b.Base<LayoutGroup>();
}

// Sizes come in width and height pairs, so content can set one axis without the other.
void Describe(TypeBuilder<LayoutElement>& b) {
    b.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
}

// Both axes start as Unconstrained. Content that sets only verticalFit to PreferredSize fits the
// height and keeps the width.
void Describe(TypeBuilder<ContentSizeFitter>& b) {
    b.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

// There is nothing to set or call on a RectMask; the kind is registered below with just its name.
void Describe(TypeBuilder<RectMask>&) {}

// The registry is looked up from the world passed in, so the kinds are registered for that world.
// A new component kind takes a Describe overload, its declaration in the header and a line here
// with its content name.
void RegisterUiContentKinds(engine::World& world) {
    auto& kinds = content::TypeRegistry::Of(world);
    kinds.RegisterComponent<Canvas>("Canvas");
    kinds.RegisterComponent<CanvasGroup>("CanvasGroup");
    kinds.RegisterComponent<Image>("Image");
    kinds.RegisterComponent<Text>("Text");
    kinds.RegisterComponent<TextLabel>("TextLabel");
    kinds.RegisterComponent<RingGraphic>("RingGraphic");
    kinds.RegisterComponent<Shadow>("Shadow");
    kinds.RegisterComponent<Outline>("Outline");
    kinds.RegisterComponent<ShineEffect>("ShineEffect");
    kinds.RegisterComponent<Button>("Button");
    kinds.RegisterComponent<Toggle>("Toggle");
    kinds.RegisterComponent<Slider>("Slider");
    kinds.RegisterComponent<ScrollRect>("ScrollRect");
    kinds.RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    kinds.RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    kinds.RegisterComponent<LayoutElement>("LayoutElement");
    kinds.RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
    kinds.RegisterComponent<RectMask>("RectMask");
}

}  // namespace breakroom::platform::ui
