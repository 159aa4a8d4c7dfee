// The interface kinds as content names them: a scene document naming them with fields away
// from their defaults builds components that carry those fields, a button's wired click
// reaches a toggle, and a mistyped field is refused with the nearest name.

#include "platform/ui/ContentKinds.h"
#include "platform/ui/UISystem.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::platform::ui {
namespace {

using content::testing::ContentTest;
using content::testing::On;
using engine::Color;
using engine::Vec2;

// Builds on the content fixture, which supplies the world and the error report, and adds what
// interface documents need.
class UiContentKinds : public ContentTest {
protected:
    // The base class is constructed first, so the world already exists here. The UI system is
    // fetched before the kinds are registered, and both are in place before a test loads a
    // document.
    UiContentKinds() {
        world.Service<UISystem>();
        RegisterUiContentKinds(world);
    }
};

// Shared by the two tests that load it, so a changed value has to be changed in their checks too.
// References are written as paths from the root object. Play's click names Canvas/Sound, which
// comes later in the document, so loading has to cope with a reference to an object not yet
// described. Tests find objects by their short name, so each name is used once.
const char* kMenu = R"({"name": "Menu", "objects": [
  {"name": "Canvas", "rect": {}, "components": [
     {"kind": "Canvas", "fields": {"referenceResolution": [720, 1280], "scaleMode": "ConstantPixelSize",
                                   "screenMatchMode": "MatchWidthOrHeight", "matchWidthOrHeight": 1, "sortingOrder": 3}},
     {"kind": "CanvasGroup", "fields": {"alpha": 0.5, "interactable": false}}],
   "children": [
     {"name": "Bar", "rect": {"anchoredPosition": [0, -40], "sizeDelta": [300, 20],
                              "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]},
      "components": [
        {"kind": "Image", "fields": {"color": "#FF8000", "type": "Filled", "fillMethod": "Horizontal",
                                     "fillAmount": 0.25, "raycastTarget": false}},
        {"kind": "Outline", "fields": {"effectDistance": [2, -2], "effectColor": "#00000080"}},
        {"kind": "ShineEffect", "fields": {"duration": 0.5, "loopDelay": 4}}]},
     {"name": "Title", "rect": {}, "components": [
        {"kind": "Text", "fields": {"text": "Breakroom", "fontSize": 48, "fontStyle": "Bold",
                                    "alignment": "MiddleCenter", "horizontalOverflow": "Overflow"}}]},
     {"name": "Score", "rect": {}, "components": [
        {"kind": "TextLabel", "fields": {"text": "0", "fontSize": 72.5, "alignment": "Center",
                                         "enableWordWrapping": false, "overflowMode": "Truncate"}}]},
     {"name": "Timer", "rect": {}, "components": [
        {"kind": "RingGraphic", "fields": {"progress": 0.75, "thickness": 0.3, "clockwise": false,
                                           "segments": 32}}]},
     {"name": "Play", "rect": {}, "components": [
        {"kind": "Image"},
        {"kind": "Button", "fields": {"transition": "None", "colors": {"pressedColor": "#808080"},
          "onClick": [{"object": "Canvas/Sound", "operation": "SetIsOn", "argument": false}]}}]},
     {"name": "Sound", "rect": {}, "components": [
        {"kind": "Image"}, {"kind": "Toggle", "fields": {"graphic": "Canvas/Sound"}}]},
     {"name": "Volume", "rect": {}, "components": [
        {"kind": "Slider", "fields": {"minValue": 1, "maxValue": 10, "wholeNumbers": true, "value": 4,
                                      "direction": "BottomToTop", "fillRect": "Canvas/Volume/Fill"}}],
      "children": [{"name": "Fill", "rect": {}}]},
     {"name": "List", "rect": {}, "components": [
        {"kind": "ScrollRect", "fields": {"content": "Canvas/List/Rows", "horizontal": false,
                                          "movementType": "Clamped"}},
        {"kind": "RectMask"}],
      "children": [{"name": "Rows", "rect": {}, "components": [
        {"kind": "VerticalLayoutGroup", "fields": {"padding": {"left": 4, "top": 8}, "spacing": 6,
                                                   "childAlignment": "UpperCenter",
                                                   "childForceExpandHeight": false}},
        {"kind": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}],
        "children": [{"name": "Row", "rect": {}, "components": [
          {"kind": "LayoutElement", "fields": {"preferredHeight": 90, "flexibleWidth": 1}},
          {"kind": "HorizontalLayoutGroup", "fields": {"reverseArrangement": true}}]}]}]}
   ]}
]})";

// Goes through the document in order and reads each component back. The plain fractions used, such
// as 0.25 and 72.5, are exact in binary, so they can be compared for equality.
TEST_F(UiContentKinds, ASceneSetsTheFieldsOfEveryKind) {
    // Stops the test when loading fails, since the lookups below need the objects, and prints the
    // collected errors to say why.
    ASSERT_NE(LoadScene(kMenu), nullptr) << Errors();

    auto& canvas = On<Canvas>(world, "Canvas");
    EXPECT_EQ(canvas.referenceResolution, (Vec2{720, 1280}));
    EXPECT_EQ(canvas.scaleMode, CanvasScaleMode::ConstantPixelSize);
    EXPECT_EQ(canvas.screenMatchMode, CanvasScreenMatchMode::MatchWidthOrHeight);
    EXPECT_EQ(canvas.matchWidthOrHeight, 1);
    EXPECT_EQ(canvas.sortingOrder, 3);
    auto& group = On<CanvasGroup>(world, "Canvas");
    EXPECT_EQ(group.alpha, 0.5f);
    EXPECT_FALSE(group.interactable);

    engine::RectTransform* bar = world.FindObject("Bar")->rectTransform();
    // The object needs a rectangle before its fields can be read; the "rect" entry in the document
    // is what gives it one.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->anchorMin(), (Vec2{0, 1}));
    EXPECT_EQ(bar->pivot(), (Vec2{0.5f, 1}));
    EXPECT_EQ(bar->sizeDelta(), (Vec2{300, 20}));
    auto& image = On<Image>(world, "Bar");
    // Each pair of hex digits is divided by 255, so 80 becomes 128 / 255. With six digits there is
    // no alpha pair, and alpha comes out as 1.
    EXPECT_EQ(image.color, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(image.type, ImageType::Filled);
    EXPECT_EQ(image.fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(image.fillAmount, 0.25f);
    EXPECT_FALSE(image.raycastTarget);
    auto& outline = On<Outline>(world, "Bar");
    EXPECT_EQ(outline.effectDistance, (Vec2{2, -2}));
    // Eight digits carry alpha in the last pair: 80 is 128 / 255, about 0.502.
    EXPECT_NEAR(outline.effectColor.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(On<ShineEffect>(world, "Bar").loopDelay, 4);

    auto& text = On<Text>(world, "Title");
    EXPECT_EQ(text.text, "Breakroom");
    EXPECT_EQ(text.fontSize, 48);
    EXPECT_EQ(text.fontStyle, FontStyle::Bold);
    EXPECT_EQ(text.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(text.horizontalOverflow, HorizontalWrapMode::Overflow);
    auto& label = On<TextLabel>(world, "Score");
    EXPECT_EQ(label.fontSize, 72.5f);
    EXPECT_EQ(label.alignment, TextAlignment::Center);
    EXPECT_FALSE(label.enableWordWrapping);
    EXPECT_EQ(label.overflowMode, TextOverflow::Truncate);
    auto& ring = On<RingGraphic>(world, "Timer");
    EXPECT_EQ(ring.progress, 0.75f);
    EXPECT_FALSE(ring.clockwise);
    EXPECT_EQ(ring.segments, 32);

    auto& button = On<Button>(world, "Play");
    EXPECT_EQ(button.transition, SelectionTransition::None);
    // The document gives only this one entry of the nested colours object, so a partial object
    // must be accepted.
    EXPECT_EQ(button.colors.pressedColor, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    auto& toggle = On<Toggle>(world, "Sound");
    // The path names an object, but the field refers to a graphic, so the reference resolves to
    // the Image on that object.
    EXPECT_EQ(toggle.graphic.Get(), world.FindObject("Sound")->GetComponent<Image>());
    auto& slider = On<Slider>(world, "Volume");
    EXPECT_EQ(slider.maxValue, 10);
    EXPECT_TRUE(slider.wholeNumbers);
    // A whole number between the limits of 1 and 10, so neither rounding nor clamping would alter
    // it.
    EXPECT_EQ(slider.value, 4);
    EXPECT_EQ(slider.direction, SliderDirection::BottomToTop);
    // Here the same kind of path resolves to the object itself, not to a component on it. The
    // scroll content below works the same way.
    EXPECT_EQ(slider.fillRect.Get(), world.FindObject("Fill"));

    auto& scroll = On<ScrollRect>(world, "List");
    EXPECT_EQ(scroll.content.Get(), world.FindObject("Rows"));
    EXPECT_FALSE(scroll.horizontal);
    EXPECT_EQ(scroll.movementType, MovementType::Clamped);
    // The document lists this kind with no fields at all, so its presence is all there is to
    // check.
    EXPECT_NE(world.FindObject("List")->GetComponent<RectMask>(), nullptr);
    auto& rows = On<VerticalLayoutGroup>(world, "Rows");
    // Only left and top are given; comparing the whole offset also checks that right and bottom
    // keep their defaults.
    EXPECT_EQ(rows.padding, (RectOffset{.left = 4, .top = 8}));
    EXPECT_EQ(rows.spacing, 6);
    EXPECT_EQ(rows.childAlignment, TextAnchor::UpperCenter);
    EXPECT_FALSE(rows.childForceExpandHeight);
    EXPECT_EQ(On<ContentSizeFitter>(world, "Rows").verticalFit, FitMode::PreferredSize);
    auto& row = On<LayoutElement>(world, "Row");
    EXPECT_EQ(row.preferredHeight, 90);
    EXPECT_EQ(row.flexibleWidth, 1);
    EXPECT_TRUE(On<HorizontalLayoutGroup>(world, "Row").reverseArrangement);
}

TEST_F(UiContentKinds, AWiredClickCallsTheToggle) {
    ASSERT_NE(LoadScene(kMenu), nullptr) << Errors();
    auto& toggle = On<Toggle>(world, "Sound");
    // The document leaves isOn alone, so the toggle starts on by default. The click sends false,
    // and if the toggle were off already, the final check would prove nothing.
    ASSERT_TRUE(toggle.isOn);
    // The canvas group above makes the button not interactable; content wires it all the same.
    On<CanvasGroup>(world, "Canvas").interactable = true;
    // Press reports whether the click was accepted, which separates a refused click from one that
    // was not wired to the toggle.
    ASSERT_TRUE(On<Button>(world, "Play").Press());
    EXPECT_FALSE(toggle.isOn);
}

// The field name is one letter short of fillAmount. The whole scene must be refused, not loaded
// with the field ignored.
TEST_F(UiContentKinds, AMistypedFieldNamesTheNearestOne) {
    EXPECT_FALSE(AddScene(R"({"name": "Bad", "objects": [{"name": "Bar", "rect": {},
        "components": [{"kind": "Image", "fields": {"fillAmout": 0.5}}]}]})"));
    // The message opens with the path to the faulty field, counting objects and components from 0,
    // so an author can find it in a long document. It then names the kind, the unknown field and
    // the closest known one.
    EXPECT_TRUE(report.Contains(
        R"(/objects/0/components/0/fields/fillAmout: Image has no field "fillAmout" (did you mean "fillAmount"?))"))
        << Errors();
}

}  // namespace
}  // namespace breakroom::platform::ui
