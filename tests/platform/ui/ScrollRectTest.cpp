// The vertical scroll view: normalised positions (1 = top), drags with each movement type,
// and the glide after a release.

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UIFixture.h"

namespace breakroom::platform::ui {
namespace {

using engine::SceneObject;
using engine::Vec2;
using testing::UIFixture;

// A 600 x 600 view with a content 2000 high hanging from its top.
struct ScrollFixture : UIFixture {
    Image& view = ImageBox("view", {}, {600, 600});
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    SceneObject& content = world.CreateUIObject("content", &view.gameObject());
    std::vector<Vec2> changes;

    // Anchors and pivot sit at the top, so y() is 0 when the tops line up and grows as the content
    // moves up. The full travel is 2000 - 600 = 1400. A width delta of 0 keeps the content as wide
    // as the view.
    ScrollFixture() {
        content.rectTransform()->SetAnchorMin({0, 1});
        content.rectTransform()->SetAnchorMax({1, 1});
        content.rectTransform()->SetPivot({0.5f, 1});
        content.rectTransform()->SetSizeDelta({0, 2000});
        scroll.content = &content;
        scroll.horizontal = false;
        scroll.onValueChanged.Add([this](Vec2 p) { changes.push_back(p); });
    }
    float y() const { return content.rectTransform()->anchoredPosition().y; }
    // No frame runs between press, move and release, so y() read straight afterwards shows what
    // the pointer events did by themselves.
    void Drag(float fromY, float toY) {
        input.PointerDown(At({0, fromY}));
        input.PointerMove(At({0, toY}));
        input.PointerUp(At({0, toY}));
    }
};

TEST(ScrollRect, NormalisedPositionOneIsTheTopAndZeroTheBottom) {
    ScrollFixture f;
    EXPECT_FLOAT_EQ(f.scroll.verticalNormalizedPosition(), 1);
    f.scroll.SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(f.y(), 1400, 1e-2f);
    // A quarter up from the bottom is (1 - 0.25) * 1400 = 1050.
    f.scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(f.y(), 1050, 1e-2f);
    EXPECT_NEAR(f.scroll.verticalNormalizedPosition(), 0.25f, 1e-5f);
}

TEST(ScrollRect, ShortContentDoesNotScroll) {
    ScrollFixture f;
    // 300 fits inside the view's 600, so there is no travel and neither the setter nor a drag may
    // move it.
    f.content.rectTransform()->SetSizeDelta({0, 300});
    f.scroll.SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(f.y(), 0);
    f.scroll.movementType = MovementType::Clamped;
    f.Drag(0, 200);
    f.world.Step(0.02f);
    EXPECT_FLOAT_EQ(f.y(), 0);
}

TEST(ScrollRect, ADragMovesTheContentWithTheFinger) {
    ScrollFixture f;
    f.Drag(0, 250);
    EXPECT_NEAR(f.y(), 250, 1e-3f);
    f.world.Step(0.02f);
    ASSERT_FALSE(f.changes.empty());
    EXPECT_NEAR(f.changes.back().y, 1 - 250.0f / 1400, 1e-3f);
}

TEST(ScrollRect, ClampedStopsAtTheEdges) {
    ScrollFixture f;
    f.scroll.movementType = MovementType::Clamped;
    f.Drag(0, -300);  // pulling the top down
    EXPECT_FLOAT_EQ(f.y(), 0);
    // Three drags of 560 ask for 1680, more than the 1400 there is.
    f.Drag(-280, 280);
    f.Drag(-280, 280);
    f.Drag(-280, 280);  // past the bottom
    EXPECT_NEAR(f.y(), 1400, 1e-3f);
}

TEST(ScrollRect, ElasticGivesLessThanTheDragAndSpringsBack) {
    ScrollFixture f;
    // With inertia off, the spring is the only thing that moves the content after the release.
    f.scroll.inertia = false;
    f.Drag(0, -300);
    EXPECT_LT(f.y(), -10);
    EXPECT_GT(f.y(), -300);
    f.world.StepFrames(60, 1.0f / 60);
    EXPECT_NEAR(f.y(), 0, 0.5f);
}

TEST(ScrollRect, AFlingGlidesOnAndSlowsDown) {
    ScrollFixture f;
    f.input.PointerDown(f.At({0, -200}));
    f.world.Step(1.0f / 60);
    // Moves of 30 units per 1/60 s make 1800 units a second. A frame is stepped after each move so
    // that the scroll view can measure that speed.
    for (int i = 1; i <= 5; ++i) {
        f.input.PointerMove(f.At({0, -200 + 30.0f * static_cast<float>(i)}));
        f.world.Step(1.0f / 60);
    }
    // The release repeats the last position, so it adds no movement of its own.
    f.input.PointerUp(f.At({0, -50}));
    const float released = f.y();
    f.world.Step(1.0f / 60);
    // Taken one frame into the glide, to compare with the speed ten frames later.
    const float speed1 = f.scroll.velocity().y;
    f.world.StepFrames(10, 1.0f / 60);
    EXPECT_GT(f.y(), released + 10);
    EXPECT_GT(speed1, 0);
    EXPECT_LT(f.scroll.velocity().y, speed1);
    f.input.PointerDown(f.At({0, 0}));  // a press stops the glide
    EXPECT_EQ(f.scroll.velocity(), (Vec2{0, 0}));
    f.input.PointerUp(f.At({0, 0}));
}

}  // namespace
}  // namespace breakroom::platform::ui
