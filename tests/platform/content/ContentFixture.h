#pragma once
// Test kinds and a fixture world for the content tests: a Probe component with a field of
// every type content can hold, a polymorphic Shape base, data-asset kinds, and helpers that
// read documents from JSON text into a library installed in the world. The demo kinds (Spinner,
// Counter, Follower...) and the scripting layer's kinds are registered too.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/demo/DemoKinds.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentWriter.h"
#include "platform/content/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/vscript/ContentKinds.h"
#include "platform/vscript/GeneralActions.h"

namespace breakroom::platform::content::testing {

using engine::Color;
using engine::Quat;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace demo = app::demo;

enum class Mood { Calm, Busy, OnFire };
inline void Describe(EnumBuilder<Mood>& b) {
    b.Value("Calm", Mood::Calm).Value("Busy", Mood::Busy).Value("OnFire", Mood::OnFire);
}

// A polymorphic base with two kinds, for inline lists of {"kind": ...}.
class Shape {
public:
    virtual ~Shape() = default;
    virtual float Area() const = 0;
};
class Square : public Shape {
public:
    float side = 1;
    float Area() const override { return side * side; }
    static void Describe(TypeBuilder<Square>& b) { b.Field("side", &Square::side); }
};
class Circle : public Shape {
public:
    float radius = 1;
    Ref<SceneObject> anchor;  // references work inside inline kinds too
    float Area() const override { return 3.14159265f * radius * radius; }
    static void Describe(TypeBuilder<Circle>& b) {
        b.Field("radius", &Circle::radius).Field("anchor", &Circle::anchor);
    }
};

// A plain record nested in fields.
struct Slot {
    std::string label;
    std::int32_t size = 1;
    std::vector<Slot> inner;
    static void Describe(TypeBuilder<Slot>& b) {
        b.Name("Slot")
            .Field("label", &Slot::label)
            .Field("size", &Slot::size)
            .Field("inner", &Slot::inner);
    }
};

// A resource type whose names are not known when content is checked (as sprites are until
// their module loads them).
class Picture : public engine::Resource {};

class Tuning : public engine::DataAsset {
public:
    float gravity = 9.81f;
    std::vector<std::int32_t> levels;
    Ref<Tuning> fallback;
    Ref<engine::ObjectTemplate> prefab;
    static void Describe(TypeBuilder<Tuning>& b) {
        b.Field("gravity", &Tuning::gravity)
            .Field("levels", &Tuning::levels)
            .Field("fallback", &Tuning::fallback)
            .Field("prefab", &Tuning::prefab);
    }
};
class Palette : public engine::DataAsset {
public:
    std::vector<Color> colors;
    static void Describe(TypeBuilder<Palette>& b) { b.Field("colors", &Palette::colors); }
};

enum class TextAlign { Left, Center, Right };
inline void Describe(EnumBuilder<TextAlign>& b) {
    b.Value("Left", TextAlign::Left)
        .Value("Center", TextAlign::Center)
        .Value("Right", TextAlign::Right);
}

// A component with a few plain fields and an operation that takes a text.
class Label : public engine::Component {
public:
    std::string text;
    Color color = Color::White();
    std::int32_t fontSize = 32;
    TextAlign align = TextAlign::Center;

    void SetText(const std::string& value) { text = value; }
    static void Describe(TypeBuilder<Label>& b) {
        b.Field("text", &Label::text)
            .Field("color", &Label::color)
            .Field("fontSize", &Label::fontSize)
            .Field("align", &Label::align)
            .Operation("SetText", &Label::SetText);
    }
};

class Probe : public engine::Component {
public:
    bool flag = false;
    std::int32_t count = 0;
    float ratio = 0.5f;
    std::string title;
    Mood mood = Mood::Calm;
    Vec2 size{1, 1};
    Vec3 offset{};
    Quat turn{};
    Color tint = Color::White();
    engine::AnimationCurve curve;
    engine::Gradient gradient;
    std::vector<std::int32_t> numbers;
    std::vector<bool> switches;
    Slot slot;
    std::vector<Slot> slots;
    std::array<Ref<SceneObject>, 2> ends;
    Ref<SceneObject> target;
    Ref<Probe> peer;
    Ref<Label> label;
    Ref<engine::ObjectTemplate> prefab;
    Ref<Tuning> tuning;
    Ref<Picture> picture;
    Ref<engine::Object> anyAsset;
    Ref<engine::Object> anyComponent;
    std::unique_ptr<Shape> shape;
    std::vector<std::unique_ptr<Shape>> shapes;
    vscript::ActionList script;
    vscript::NumberProperty speed = 2.0f;
    vscript::VariableReference variable;
    engine::WiredEvent<> onPing;
    engine::WiredEvent<std::int32_t> onCount;

    // What Awake saw, to show fields are set before it runs.
    std::int32_t countAtAwake = -1;
    std::vector<std::string> calls;

    void Ping() { calls.push_back("Ping"); }
    void Take(std::int32_t n) { calls.push_back("Take " + std::to_string(n)); }
    void Name(const std::string& s) { calls.push_back("Name " + s); }

    static void Describe(TypeBuilder<Probe>& b) {
        b.Field("flag", &Probe::flag)
            .Field("count", &Probe::count)
            .Field("ratio", &Probe::ratio)
            .Field("title", &Probe::title)
            .Field("mood", &Probe::mood)
            .Field("size", &Probe::size)
            .Field("offset", &Probe::offset)
            .Field("turn", &Probe::turn)
            .Field("tint", &Probe::tint)
            .Field("curve", &Probe::curve)
            .Field("gradient", &Probe::gradient)
            .Field("numbers", &Probe::numbers)
            .Field("switches", &Probe::switches)
            .Field("slot", &Probe::slot)
            .Field("slots", &Probe::slots)
            .Field("ends", &Probe::ends)
            .Field("target", &Probe::target)
            .Field("peer", &Probe::peer)
            .Field("label", &Probe::label)
            .Field("prefab", &Probe::prefab)
            .Field("tuning", &Probe::tuning)
            .Field("picture", &Probe::picture)
            .Field("anyAsset", &Probe::anyAsset)
            .Field("anyComponent", &Probe::anyComponent)
            .Field("shape", &Probe::shape)
            .Field("shapes", &Probe::shapes)
            .Field("script", &Probe::script)
            .Field("speed", &Probe::speed)
            .Field("variable", &Probe::variable)
            .Field("onPing", &Probe::onPing)
            .Field("onCount", &Probe::onCount)
            .Operation("Ping", &Probe::Ping)
            .Operation("Take", &Probe::Take)
            .Operation("Name", &Probe::Name);
    }

protected:
    void Awake() override { countAtAwake = count; }
};

// A kind that adds to a described base.
class LoudProbe : public Probe {
public:
    float volume = 11;
    void Shout() { calls.push_back("Shout"); }
    static void Describe(TypeBuilder<LoudProbe>& b) {
        b.Base<Probe>().Field("volume", &LoudProbe::volume).Operation("Shout", &LoudProbe::Shout);
    }
};

// A trigger kind: its runnables come from the scripting layer's Trigger description.
class TestTrigger : public vscript::Trigger {
public:
    static void Describe(TypeBuilder<TestTrigger>& b) { b.Base<vscript::Trigger>(); }
};

inline void RegisterTestKinds(engine::World& world) {
    vscript::RegisterVscriptContentKinds(world);
    demo::RegisterDemoKinds(world);
    TypeRegistry& kinds = TypeRegistry::Of(world);
    kinds.RegisterComponent<Label>("Label");
    kinds.RegisterComponent<Probe>("Probe");
    kinds.RegisterComponent<LoudProbe>("LoudProbe");
    kinds.RegisterKind<Shape, Square>("Square");
    kinds.RegisterKind<Shape, Circle>("Circle");
    kinds.RegisterDataAsset<Tuning>("Tuning");
    kinds.RegisterDataAsset<Palette>("Palette");
    vscript::RegisterScriptKind<TestTrigger>(world, "TestTrigger");
}

inline Json ParseText(const std::string& text) {
    return Json::parse(text);
}

// A world with the test kinds, a library and a capture of its log.
class ContentTest : public ::testing::Test {
protected:
    ContentTest() : world(engine::WorldDesc{.consoleLog = false}), capture(world.log) {
        RegisterTestKinds(world);
    }

    // Adds a document from JSON text; true when accepted. Errors land in `report`.
    bool Add(FileKind kind, const std::string& file, const std::string& text) {
        return library.AddJson(kind, file, ParseText(text), report);
    }
    bool AddScene(const std::string& text) {
        return Add(FileKind::Scene, "scenes/Test.json", text);
    }

    // Adds and installs a scene and loads it; the loaded scene or null.
    engine::Scene* LoadScene(const std::string& text) {
        if (!AddScene(text)) {
            ADD_FAILURE() << "refused: " << Errors();
            return nullptr;
        }
        library.Install();
        auto name = ParseText(text)["name"].get<std::string>();
        if (!world.scenes().LoadSceneNow(name))
            return nullptr;
        return world.scenes().GetSceneByName(name);
    }

    std::string Errors() const {
        std::string out;
        for (const auto& e : report.Errors())
            out += e.ToString() + "\n";
        return out;
    }

    engine::World world;
    engine::LogCapture capture;
    ContentLibrary library{world};
    ContentReport report;
};

// A fresh temporary folder for one test, removed with everything in it when the test ends.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "breakroom-content-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder from " + pattern);
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path _path;
};

// The component of kind T on the object of that name, failing the test when either is missing.
template <typename T>
T& On(engine::World& world, const char* object) {
    engine::SceneObject* o = world.FindObject(object);
    EXPECT_NE(o, nullptr) << object;
    T* c = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << object;
    return *c;
}

}  // namespace breakroom::platform::content::testing
