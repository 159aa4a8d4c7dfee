/*
 * Tries the UI helpers on small object trees built in a World: texts that hide or show their
 * object, buttons with both kinds of label, colours passed down to children, and placing a marker
 * on a canvas from a world position. A last test covers copying nested maps and comparing by
 * identity.
 */
#include <gtest/gtest.h>

#include "game/foundation/Extensions.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLabel.h"

namespace breakroom::game {
namespace {

using namespace platform;
using engine::Color;

TEST(ExtensionsUi, LabelsAndButtons) {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    auto& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    auto& labelObj = world.CreateUIObject("Label", &canvas);
    auto& label = labelObj.AddComponent<ui::Text>();
    Extensions::TrySetText(&label, "");
    EXPECT_FALSE(labelObj.activeSelf()) << "an empty text hides its label";
    Extensions::TrySetText(&label, "Hi");
    EXPECT_TRUE(labelObj.activeSelf());
    // A null label is accepted; the call only has to return.
    Extensions::TrySetText(nullptr, "ignored");

    auto& buttonObj = world.CreateUIObject("Button", &canvas);
    auto& button = buttonObj.AddComponent<ui::Button>();
    auto& plain = world.CreateUIObject("Plain", &buttonObj).AddComponent<ui::Text>();
    auto& rich = world.CreateUIObject("Rich", &buttonObj).AddComponent<ui::TextLabel>();
    int clicks = 0, old = 0;
    // Added before SetButtonDetails, so this listener shows whether the call replaces listeners or
    // adds to them.
    button.onClick.Add([&] { ++old; });
    // One call reaches both label types below the button: the text is checked on the Text, the
    // colour on the TextLabel.
    Extensions::SetButtonDetails(
        &button, "Go", [&] { ++clicks; }, Color::Red());
    button.onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(old, 0) << "earlier code listeners were removed";
    EXPECT_EQ(plain.text, "Go");
    EXPECT_EQ(rich.color, Color::Red());
    // The empty text hides the button, yet the colour is still applied: the label is white, no
    // longer red, when it is checked below.
    Extensions::SetButtonDetails(&button, "", nullptr, Color::White());
    EXPECT_FALSE(buttonObj.activeSelf());
    // Shows the button again and sets the text alone.
    Extensions::SetButtonText(&button, "Back");
    EXPECT_TRUE(buttonObj.activeSelf());
    EXPECT_EQ(rich.text, "Back");
    EXPECT_EQ(rich.color, Color::White()) << "keeps the colour";

    auto& a = world.CreateUIObject("A", &canvas).AddComponent<ui::Image>();
    Extensions::TrySetChildrenColor(&canvas.transform(), Color::Blue());
    EXPECT_EQ(a.color, Color::Blue());
    // Direct children only: Label, Button and A. Plain and Rich sit below Button and are not
    // counted.
    EXPECT_EQ(Extensions::GetChildren(&canvas.transform()).size(), 3u);
}

TEST(ExtensionsUi, PositionInCanvasFollowsTheViewportPoint) {
    engine::World world{engine::WorldDesc{.consoleLog = false}};
    auto& camObj = world.CreateObject("Camera");
    auto& cam = camObj.AddComponent<camera::Camera>();
    auto& root = world.CreateUIObject("Root");
    root.rectTransform()->SetSizeDelta({1000, 2000});
    auto& marker = world.CreateUIObject("Marker", &root);
    // The point lies 10 units in front of the camera, in the middle of its view, so the offset
    // from the centre is 0 on both axes whatever the canvas size.
    Extensions::SetPositionInCanvas(marker.rectTransform(),
                                    cam.transform().position() + engine::Vec3{0, 0, 10}, &cam,
                                    root.rectTransform());
    EXPECT_NEAR(marker.rectTransform()->anchoredPosition().x, 0, 1e-3)
        << "straight ahead is the canvas centre";
    EXPECT_NEAR(marker.rectTransform()->anchoredPosition().y, 0, 1e-3);
}

}  // namespace
}  // namespace breakroom::game

#include <map>
#include <unordered_set>
#include <variant>

#include "game/foundation/ObjectExtensions.h"

namespace breakroom::game {
namespace {

TEST(ObjectExtensions, ACopyOfAParameterMapSharesNothing) {
    using Param = std::variant<float, std::string, bool>;
    std::map<std::string, std::map<std::string, Param>> params{
        {"level", {{"name", std::string("Dodge")}}}};
    auto copy = ObjectExtensions::Copy(params);
    // Replaces a value in the inner map, so a copy of the outer level that shared its inner maps
    // would fail.
    params["level"]["name"] = std::string("changed");
    EXPECT_EQ(std::get<std::string>(copy["level"]["name"]), "Dodge");

    int a = 1, b = 1;
    // The same type serves as hash and as equality. Both a and b hold 1, so only a comparison by
    // address tells them apart.
    std::unordered_set<const int*, ReferenceEqualityComparer, ReferenceEqualityComparer> seen{&a};
    EXPECT_TRUE(seen.count(&a));
    EXPECT_FALSE(seen.count(&b)) << "equal values, different objects";
}

}  // namespace
}  // namespace breakroom::game
