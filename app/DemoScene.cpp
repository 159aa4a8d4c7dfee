/*
 * Registers a builder under kDemoSceneName, and the scene's objects are made only when that
 * builder runs. The builder composes the picture from two helpers, Paint for materials and Shape
 * for meshes, and then attaches the components that move or count. Spinner and Bobber work in
 * Update from the world's time, while SecondsClock waits in a routine; none of the three reads
 * another's state. Materials are kept in the world's resources by name, so a repeated build can
 * find them again.
 */
#include "app/DemoScene.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/character/FigureModel.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace breakroom::app {

using namespace platform::engine;
using platform::render::Material;
using platform::render::MeshRenderer;
using platform::render::PrimitiveMesh;

namespace {

class Spinner : public Component {
public:
    float degreesPerSecond = 90;

protected:
    void Update() override {
        // Scaling by the frame's length keeps the speed independent of the frame rate: at 90
        // degrees per second, a frame of 1/60 s turns the object 1.5 degrees.
        transform().Rotate({0, degreesPerSecond * world().time.deltaTime(), 0});
    }
};

// Bounces its object up and down on scaled time.
class Bobber : public Component {
public:
    float height = 0.6f;
    float period = 1.2f;

protected:
    // The resting position is read once here, so the object must be placed before this runs.
    // Update sets an offset from it rather than adding to the current position, so the bounces
    // cannot drift.
    void Start() override { _base = transform().localPosition(); }
    void Update() override {
        float t = world().time.time() / period;
        // The absolute value folds the sine's lower half upwards, so one period is one whole hop.
        // With the defaults, 0.6 s gives t = 0.5 and the full height of 0.6, and 1.2 s gives t = 1
        // and the ground again.
        float y = std::fabs(std::sin(t * kPi)) * height;
        transform().SetLocalPosition(_base + Vec3{0, y, 0});
    }

private:
    Vec3 _base;
};

class SecondsClock : public Component {
public:
    int seconds = 0;

protected:
    void Start() override { StartRoutine(Tick()); }

private:
    // Runs for as long as the routine is kept going. The wait comes before the count, so the first
    // second is counted after it has passed, and the wait is also what hands control back from the
    // endless loop.
    Routine Tick() {
        for (;;) {
            co_await WaitSeconds{1};
            ++seconds;
            world().log.Debug("demo clock: {} s", seconds);
        }
    }
};

// The name is the key: when a material of that name is already loaded it is returned as it is, and
// the colour passed here is ignored.
Material& Paint(World& w, const char* name, Color c) {
    if (auto* m = w.resources.Load<Material>(name))
        return *m;
    auto& m = w.resources.Emplace<Material>(name);
    m.SetColor("_Color", c);
    return m;
}

SceneObject& Shape(World& w, const char* name, PrimitiveMesh mesh, Vec3 at, Vec3 scale,
                   Material& m) {
    auto& o = w.CreateObject(name);
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(scale);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.SetSharedMaterial(&m);
    return o;
}

}  // namespace

void RegisterDemoScene(World& world) {
    world.scenes().Register(
        std::string(kDemoSceneName), {.build = [](World& w, Scene&) {
            w.CreateObject("Clock").AddComponent<SecondsClock>();
            auto& cam = w.CreateObject("Main Camera");
            cam.SetTag("MainCamera");
            cam.transform().SetPosition({0, 3.2f, -6.5f});
            // Aimed after the position is set, because the direction to the target depends on
            // where the camera stands.
            cam.transform().LookAt({0, 0.6f, 0});
            cam.AddComponent<platform::camera::Camera>().backgroundColor = {0.93f, 0.9f, 0.84f, 1};
            auto& sun = w.CreateObject("Sun");
            sun.transform().SetRotation(Quat::Euler(50, -30, 0));
            sun.AddComponent<platform::render::Light>();
            Shape(w, "Floor", PrimitiveMesh::Plane, {0, 0, 0}, {1, 1, 1},
                  Paint(w, "Carpet", {0.45f, 0.5f, 0.58f}));
            Shape(w, "Desk", PrimitiveMesh::Box, {0, 0.4f, 1.2f}, {3, 0.8f, 1.2f},
                  Paint(w, "Wood", {0.62f, 0.45f, 0.3f}));
            Shape(w, "Cube", PrimitiveMesh::Box, {-1.8f, 0.5f, -0.5f}, {0.8f, 0.8f, 0.8f},
                  Paint(w, "Blue", {0.2f, 0.4f, 0.9f}))
                .AddComponent<Spinner>();
            // An office worker: a character figure with named bones.
            static auto worker = platform::character::MakeFigureTemplate("Office Worker");
            // Named locals, because Instantiate takes the position and rotation by address.
            Vec3 at{0.2f, 0, -1.0f};
            Quat facing = Quat::Euler(0, 180, 0);
            w.Instantiate(*worker, {.position = &at, .rotation = &facing});

            // The interface: a title bar and a clock.
            auto& canvas = w.CreateUIObject("Canvas");
            canvas.AddComponent<platform::ui::Canvas>();
            auto& bar = w.CreateUIObject("Title Bar", &canvas);
            auto* barRect = bar.rectTransform();
            // Both anchors sit on the parent's top edge and span its width, and the pivot is the
            // bar's own top edge, so the bar hangs down 220 units with no width added.
            barRect->SetAnchorMin({0, 1});
            barRect->SetAnchorMax({1, 1});
            barRect->SetPivot({0.5f, 1});
            barRect->SetSizeDelta({0, 220});
            bar.AddComponent<platform::ui::Image>().color = {0.24f, 0.38f, 0.89f, 1};
            auto& title = w.CreateUIObject("Title", &bar);
            auto* titleRect = title.rectTransform();
            titleRect->SetAnchorMin({0, 0});
            titleRect->SetAnchorMax({1, 1});
            // The anchors stretch the title over the whole bar; the negative width then makes it
            // 80 units narrower than the bar.
            titleRect->SetSizeDelta({-80, 0});
            auto& titleText = title.AddComponent<platform::ui::Text>();
            titleText.text = "Breakroom";
            titleText.color = Color::White();
            titleText.fontSize = 96;
            titleText.alignment = platform::ui::TextAnchor::MiddleCenter;
            Shape(w, "Ball", PrimitiveMesh::Sphere, {1.6f, 0.35f, -0.6f}, {0.7f, 0.7f, 0.7f},
                  Paint(w, "Red", {0.9f, 0.25f, 0.2f}))
                .AddComponent<Bobber>();
            return true;
        }});
}

}  // namespace breakroom::app
