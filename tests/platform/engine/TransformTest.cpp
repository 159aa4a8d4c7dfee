// World placement kept between changes: whatever moves an object (its own local fields, an
// ancestor's, a parent's layout, a new parent), the next read gives what working it out from
// the parent chain gives, bit for bit.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/engine/World.h"

namespace breakroom::platform::engine {
namespace {

// The world placement worked out afresh from the local fields, as the getters did before
// they kept anything.
struct Placement {
    Mat4 matrix;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// Walks up to the root by recursion and combines on the way back down. Each part follows its own
// rule: the position is the parent's matrix applied to the local position, the rotation is
// normalized at every level, and the scale is a product per component instead of being read out of
// the matrix. As results are compared bit for bit, even a reordering that is equal in mathematics
// can change the rounding and fail the tests.
Placement Afresh(const Transform& t) {
    const Mat4 local = Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    Transform* p = t.parent();
    if (!p)
        return {local, t.localPosition(), t.localRotation(), t.localScale()};
    const Placement up = Afresh(*p);
    return {up.matrix * local, up.matrix.MultiplyPoint(t.localPosition()),
            (up.rotation * t.localRotation()).Normalized(), Vec3::Scale(up.scale, t.localScale())};
}

template <typename T>
bool SameBits(const T& a, const T& b) {
    // Compares the raw bytes, which is stricter than ==: 0 and -0 count as different, while
    // identical NaN patterns count as equal. It suits types made only of floats; padding bytes
    // would make the answer meaningless.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

void ExpectKept(const SceneObject& o, const char* after) {
    const Transform& t = o.transform();
    const Placement want = Afresh(t);
    EXPECT_TRUE(SameBits(t.position(), want.position)) << o.Path() << " position after " << after;
    EXPECT_TRUE(SameBits(t.rotation(), want.rotation)) << o.Path() << " rotation after " << after;
    EXPECT_TRUE(SameBits(t.lossyScale(), want.scale)) << o.Path() << " scale after " << after;
    EXPECT_TRUE(SameBits(t.localToWorldMatrix(), want.matrix))
        << o.Path() << " matrix after " << after;
    // The inverse must match inverting the whole world matrix once, not a chain of inverted local
    // matrices, which would round differently.
    EXPECT_TRUE(SameBits(t.worldToLocalMatrix(), want.matrix.Inverse()))
        << o.Path() << " inverse matrix after " << after;
}

TEST(TransformKept, AncestorMovesReachEveryDescendant) {
    World world{WorldDesc{.consoleLog = false}};
    SceneObject& root = world.CreateObject("root");
    SceneObject& mid = world.CreateObject("mid", &root);
    SceneObject& leaf = world.CreateObject("leaf", &mid);
    leaf.transform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(leaf.transform().position(), (Vec3{1, 0, 0}));  // kept from here on

    root.transform().SetLocalPosition({0, 5, 0});
    EXPECT_EQ(leaf.transform().position(), (Vec3{1, 5, 0}));
    // The scale of mid doubles the leaf's offset from (1, 0, 0) to (2, 0, 0), and the root still
    // adds 5 in y.
    mid.transform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(leaf.transform().position(), (Vec3{2, 5, 0}));
    EXPECT_EQ(leaf.transform().lossyScale(), (Vec3{2, 2, 2}));
    // A quarter turn about z carries the leaf's offset (2, 0, 0) to (0, 2, 0), which with the root
    // at y = 5 gives (0, 7, 0). Sine and cosine round, hence the tolerance below.
    root.transform().SetLocalEulerAngles({0, 0, 90});
    ExpectKept(leaf, "a turn of the root");
    EXPECT_NEAR(leaf.transform().position().x, 0, 1e-5f);
    EXPECT_NEAR(leaf.transform().position().y, 7, 1e-5f);

    // A new parent moves the object without a local change; keeping the world placement
    // changes the local one instead.
    SceneObject& other = world.CreateObject("other");
    other.transform().SetLocalPosition({100, 0, 0});
    // With false the local position (1, 0, 0) stays and is now measured from x = 100, giving 101.
    leaf.SetParent(&other, false);
    EXPECT_EQ(leaf.transform().position(), (Vec3{101, 0, 0}));
    leaf.SetParent(&mid, true);
    EXPECT_NEAR(leaf.transform().position().x, 101, 1e-4f);
    ExpectKept(leaf, "a return to the old parent");
}

TEST(TransformKept, ParentLayoutMovesRectChildren) {
    World world{WorldDesc{.consoleLog = false}};
    SceneObject& canvas = world.CreateUIObject("canvas");
    RectTransform& root = *canvas.rectTransform();
    // The root rectangle lies around the origin, so a size of 200 by 100 puts its edges at x =
    // ±100 and y = ±50.
    root.SetRootSize({200, 100});
    SceneObject& panel = world.CreateUIObject("panel", &canvas);
    RectTransform& p = *panel.rectTransform();
    // Anchors at opposite corners with no size delta make the panel fill the canvas and follow its
    // size.
    p.SetAnchorMin({0, 0});
    p.SetAnchorMax({1, 1});
    p.SetSizeDelta({0, 0});
    SceneObject& corner = world.CreateUIObject("corner", &panel);
    RectTransform& c = *corner.rectTransform();
    // Both anchors sit on the panel's top-right corner, so this object's position shows where that
    // corner is.
    c.SetAnchorMin({1, 1});
    c.SetAnchorMax({1, 1});
    EXPECT_EQ(corner.transform().position(), (Vec3{100, 50, 0}));

    root.SetRootSize({400, 100});  // the canvas grows: the top-right corner moves out
    EXPECT_EQ(corner.transform().position(), (Vec3{200, 50, 0}));
    // Under stretched anchors the size delta is added to the parent's size: 400 - 20 = 380 and 100
    // - 20 = 80, so the corner lies at half of each, (190, 40).
    p.SetSizeDelta({-20, -20});
    EXPECT_EQ(corner.transform().position(), (Vec3{190, 40, 0}));
    // Axis 1 is the vertical one: the height becomes 60 and the corner drops to y = 30, while the
    // width stays at 380.
    p.SetSizeWithCurrentAnchors(1, 60);
    EXPECT_EQ(corner.transform().position(), (Vec3{190, 30, 0}));
    p.SetPivot({0, 0});
    ExpectKept(corner, "a new pivot of the parent");
    c.SetAnchoredPosition({-5, -5});
    ExpectKept(corner, "an anchored move");
    // A position set directly must read back exactly, although this child is otherwise placed
    // through its anchors.
    corner.transform().SetLocalPosition({1, 2, 3});
    EXPECT_EQ(corner.transform().localPosition(), (Vec3{1, 2, 3}));
    ExpectKept(corner, "a local move of a laid-out child");
}

// Random edits over a small mixed tree, reading a random few objects after each edit (so that
// some kept values are fresh and some stale) and every object now and then.
TEST(TransformKept, RandomEditsReadAsWorkedOutAfresh) {
    World world{WorldDesc{.consoleLog = false}};
    // The fixed seed repeats the same edits on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(17);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    // Both bounds are inclusive, hence n - 1. n must not be 0, since the subtraction would wrap
    // around to a huge index.
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };

    std::vector<SceneObject*> objects;
    for (int i = 0; i < 10; ++i) {
        // Objects 0, 4 and 8 start as roots. The others take a parent created earlier, so the
        // first tree cannot hold a cycle, and the empty check comes first to keep pick away from
        // 0.
        SceneObject* parent =
            objects.empty() || i % 4 == 0 ? nullptr : objects[pick(objects.size())];
        const bool rect = i % 3 != 0;
        objects.push_back(rect ? &world.CreateUIObject("o" + std::to_string(i), parent)
                               : &world.CreateObject("o" + std::to_string(i), parent));
    }
    // Indexed by op, so the order must match the case numbers below; the last name belongs to the
    // default branch.
    const char* names[] = {"local position", "local rotation", "local scale",  "world position",
                           "world rotation", "new parent",     "layout field", "root size"};
    for (int step = 0; step < 2000; ++step) {
        SceneObject& o = *objects[pick(objects.size())];
        Transform& t = o.transform();
        const int op = static_cast<int>(pick(8));
        switch (op) {
            case 0:
                t.SetLocalPosition({uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)});
                break;
            case 1:
                t.SetLocalEulerAngles({uniform(-180, 180), uniform(-180, 180), uniform(-180, 180)});
                break;
            case 2:
                // The range stays above zero because a zero scale would give a matrix without an
                // inverse, and ExpectKept compares inverses too.
                t.SetLocalScale({uniform(0.5f, 2), uniform(0.5f, 2), uniform(0.5f, 2)});
                break;
            case 3:
                t.SetPosition({uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)});
                break;
            case 4:
                t.SetRotation(Quat::Euler({uniform(-90, 90), uniform(-90, 90), 0}));
                break;
            case 5: {
                // Any object may be drawn, even o itself or one of its descendants. Those draws,
                // and one in four of the rest, turn into a null parent, which makes o a root. The
                // last argument decides at random whether the world placement is kept.
                SceneObject* p = objects[pick(objects.size())];
                // Refused (logged) when it would make a cycle; a root now and then.
                o.SetParent(pick(4) == 0 || p->IsChildOf(o) || p == &o ? nullptr : p, pick(2) == 0);
                break;
            }
            case 6:
                // Plain objects have no rect transform, so the edit does nothing for them, but the
                // checks after the switch still run. The minimum anchors stay at or below 0.5 and
                // the maximum ones at or above it, so they never cross.
                if (RectTransform* r = o.rectTransform()) {
                    r->SetSizeDelta({uniform(0, 50), uniform(0, 50)});
                    r->SetAnchorMin({uniform(0, 0.5f), uniform(0, 0.5f)});
                    r->SetAnchorMax({uniform(0.5f, 1), uniform(0.5f, 1)});
                    r->SetPivot({uniform(0, 1), uniform(0, 1)});
                    r->SetAnchoredPosition({uniform(-10, 10), uniform(-10, 10)});
                }
                break;
            default:
                if (RectTransform* r = o.rectTransform())
                    r->SetRootSize({uniform(100, 400), uniform(100, 400)});
                break;
        }
        for (int k = 0; k < 3; ++k)
            ExpectKept(*objects[pick(objects.size())], names[op]);
        if (step % 50 == 0) {
            for (SceneObject* each : objects)
                ExpectKept(*each, names[op]);
        }
        // EXPECT failures do not stop a test by themselves, so without this one wrong value could
        // be reported again on many later steps.
        if (testing::Test::HasFailure())
            return;  // one broken step is enough to read
    }
}

}  // namespace
}  // namespace breakroom::platform::engine
