// Every field type read from a scene file into a live component, and written back the same.

#include "platform/content/ContentRoundTrip.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::platform::content::testing {
namespace {

// Serves both the reading and the write-back test, so it must stay in the writer's canonical form:
// a value equal to its default would be dropped on writing and show up as a difference. That is
// why the inner slot "b" gives no size (1 is the default) and the second shape gives no side.
const char* kEveryType = R"({
  "name": "Every",
  "objects": [
    {"name": "Court", "children": [
      {"name": "Player", "components": [
        {"kind": "Label", "fields": {"text": "P1"}},
        {"kind": "Probe"},
        {"kind": "LoudProbe"}
      ]}
    ]},
    {"name": "Holder", "components": [{"kind": "Probe", "fields": {
      "flag": true,
      "count": -7,
      "ratio": 0.1,
      "title": "Hello",
      "mood": "OnFire",
      "size": [2, 3.5],
      "offset": [1, 2, 3],
      "turn": [0, 90, 0],
      "tint": "#FF800040",
      "curve": [[0, 0], [1, 2, 0.5, "step"]],
      "gradient": {"colors": [[0, "#FF0000"], [1, "#0000FF"]], "alphas": [[0, 1], [1, 0.5]], "mode": "Fixed"},
      "numbers": [1, 2, 3],
      "switches": [true, false],
      "slot": {"label": "outer", "inner": [{"label": "a", "size": 2}, {"label": "b"}]},
      "slots": [{"label": "x"}, {"size": 5}],
      "ends": ["Court", null],
      "target": "Court/Player",
      "peer": {"object": "Court/Player", "component": "LoudProbe"},
      "label": "Court/Player",
      "prefab": "Ball",
      "tuning": "Moon",
      "picture": "Cat",
      "anyAsset": {"asset": "Moon"},
      "anyComponent": {"object": "Court/Player", "component": "Label"},
      "shape": {"kind": "Square", "side": 3},
      "shapes": [{"kind": "Circle", "radius": 2, "anchor": "Court"}, {"kind": "Square"}],
      "script": [{"kind": "ActionLogMessage", "message": "hi"}],
      "speed": {"variable": "Speed"},
      "variable": {"scope": "Local", "name": "hp", "object": "Court/Player"},
      "onPing": [{"object": "Court/Player", "operation": "Ping"}],
      "onCount": [{"object": "Court/Player", "operation": "Take"},
                  {"object": "Court/Player", "operation": "Take", "argument": 5}]
    }}]}
  ]
})";

// Provides what the big scene refers to by name: the template Ball, the data asset Moon and the
// picture Cat. A test that loads the scene needs the three in place first.
class FieldTypes : public ContentTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Add(FileKind::Template, "templates/Ball.json",
                        R"({"name": "Ball", "root": {"name": "Ball"}})"))
            << Errors();
        ASSERT_TRUE(Add(FileKind::DataAsset, "assets/Moon.json",
                        R"({"kind": "Tuning", "name": "Moon", "fields": {"gravity": 1.62}})"))
            << Errors();
        // Pictures have no content file here, so this one is put straight into the world's
        // resources. The world owns it; `cat` only points at it for comparison.
        cat = &world.resources.Emplace<Picture>("Cat");
    }
    Picture* cat = nullptr;
    // Null when the object or its Probe is missing, so callers assert on the result before using
    // it.
    Probe* Holder() {
        SceneObject* o = world.FindObject("Holder");
        return o ? o->GetComponent<Probe>() : nullptr;
    }
};

// Goes through the fields in the order the Probe declares them, then fires the two events to see
// that their calls were wired. The ASSERT lines guard the pointers and sizes that later lines
// depend on.
TEST_F(FieldTypes, ReadsEveryType) {
    ASSERT_NE(LoadScene(kEveryType), nullptr) << Errors();
    Probe* p = Holder();
    ASSERT_NE(p, nullptr);
    SceneObject* player = world.FindObject("Player");
    ASSERT_NE(player, nullptr);

    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -7);
    EXPECT_FLOAT_EQ(p->ratio, 0.1f);
    EXPECT_EQ(p->title, "Hello");
    EXPECT_EQ(p->mood, Mood::OnFire);
    EXPECT_EQ(p->size, (Vec2{2, 3.5f}));
    EXPECT_EQ(p->offset, (Vec3{1, 2, 3}));
    // Compared with a tolerance because the angle is computed back from a quaternion and need not
    // come out as exactly 90.
    EXPECT_NEAR(p->turn.EulerAngles().y, 90, 1e-3);
    // "#FF800040" is red, green, blue, alpha in pairs of hex digits: FF is 255 and gives 1, 80 is
    // 128 and gives about 0.502, 40 is 64 and gives about 0.251.
    EXPECT_FLOAT_EQ(p->tint.r, 1);
    EXPECT_FLOAT_EQ(p->tint.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(p->tint.b, 0);
    EXPECT_FLOAT_EQ(p->tint.a, 64 / 255.0f);
    ASSERT_EQ(p->curve.Length(), 2u);
    // The second key is [1, 2, 0.5, "step"]: time, value, incoming tangent, outgoing tangent.
    // "step" is held as an infinite tangent, hence the isinf check.
    EXPECT_FLOAT_EQ(p->curve.Keys()[1].inTangent, 0.5f);
    EXPECT_TRUE(std::isinf(p->curve.Keys()[1].outTangent));
    EXPECT_EQ(p->gradient.Mode(), engine::GradientMode::Fixed);
    // The alpha keys are [0, 1] and [1, 0.5], so the end of the gradient has alpha 0.5.
    EXPECT_FLOAT_EQ(p->gradient.Evaluate(1).a, 0.5f);
    EXPECT_EQ(p->numbers, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(p->switches, (std::vector<bool>{true, false}));
    EXPECT_EQ(p->slot.label, "outer");
    ASSERT_EQ(p->slot.inner.size(), 2u);
    EXPECT_EQ(p->slot.inner[0].size, 2);
    EXPECT_EQ(p->slot.inner[1].size, 1);  // left out: its default
    ASSERT_EQ(p->slots.size(), 2u);
    EXPECT_EQ(p->slots[1].size, 5);
    // A null in the file fills its place with an empty reference, so the array's positions stay as
    // written.
    EXPECT_EQ(p->ends[0].Get(), world.FindObject("Court"));
    EXPECT_EQ(p->ends[1].Get(), nullptr);
    EXPECT_EQ(p->target.Get(), player);
    // Player has a plain Probe first and a LoudProbe after it, and both fit a reference to a
    // Probe. Getting the second one shows that the "component" member was obeyed.
    EXPECT_EQ(p->peer.Get(), player->GetComponent<LoudProbe>());
    EXPECT_EQ(p->label.Get(), player->GetComponent<Label>());
    EXPECT_EQ(p->prefab.Get(), world.resources.Load<engine::ObjectTemplate>("Ball"));
    ASSERT_NE(p->tuning.Get(), nullptr);
    EXPECT_FLOAT_EQ(p->tuning->gravity, 1.62f);
    EXPECT_EQ(p->picture.Get(), cat);
    // The field's type is only Object and says nothing about what to look for, so the file spells
    // out "asset" here and "object" with "component" for the next one.
    EXPECT_EQ(p->anyAsset.Get(), p->tuning.Get());
    EXPECT_EQ(p->anyComponent.Get(), player->GetComponent<Label>());
    ASSERT_NE(p->shape, nullptr);
    EXPECT_FLOAT_EQ(p->shape->Area(), 9);
    ASSERT_EQ(p->shapes.size(), 2u);
    // The cast shows that "kind" chose the class to build, and the anchor that references are
    // resolved inside such inline values too.
    auto* circle = dynamic_cast<Circle*>(p->shapes[0].get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->anchor.Get(), world.FindObject("Court"));
    EXPECT_NE(dynamic_cast<Square*>(p->shapes[1].get()), nullptr);
    ASSERT_EQ(p->script.actions.size(), 1u);
    // A cast to a reference throws when the action is of another kind, which fails the test
    // instead of reading through a null pointer.
    EXPECT_EQ(dynamic_cast<vscript::ActionLogMessage&>(*p->script.actions[0]).message, "hi");
    EXPECT_EQ(p->speed.source, vscript::NumberProperty::Source::Variable);
    EXPECT_EQ(p->speed.variable.name, "Speed");
    EXPECT_EQ(p->variable.scope, vscript::VariableReference::Scope::Local);
    EXPECT_EQ(p->variable.object.Get(), player);

    // The calls go to Player's first Probe in list order. The first Take has no argument in the
    // file and receives the event's 3; the second has a fixed 5 and ignores the 3.
    p->onPing.Invoke();
    p->onCount.Invoke(3);
    EXPECT_EQ(player->GetComponent<Probe>()->calls,
              (std::vector<std::string>{"Ping", "Take 3", "Take 5"}));
}

TEST_F(FieldTypes, WritesBackEqual) {
    engine::Scene* scene = LoadScene(kEveryType);
    ASSERT_NE(scene, nullptr) << Errors();
    // Yields the first place where the two documents part, with both values, so a failure names
    // the field instead of printing two whole scenes.
    JsonDifference d = FirstDifference(ParseText(kEveryType), WriteScene(*scene, world));
    EXPECT_FALSE(d.differs) << d.pointer << ": file " << d.left << ", written " << d.right;
}

TEST_F(FieldTypes, AMissingResourceOfAnUncheckedTypeIsLeftEmptyWithAWarning) {
    // Pictures are not known before they are built, so the name passes the check.
    ASSERT_NE(LoadScene(R"({"name": "A", "objects": [
        {"name": "P", "components": [{"kind": "Probe", "fields": {"picture": "Dog"}}]}]})"),
              nullptr)
        << Errors();
    // The scene loads all the same; the reference is empty, and the warning gives the path of the
    // field within the file.
    EXPECT_EQ(world.FindObject("P")->GetComponent<Probe>()->picture.Get(), nullptr);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning,
                         "/objects/0/components/0/fields/picture: no Picture named \"Dog\""));
}

// Uses the same document as the test above. Once the names of a type are checked, the missing
// picture is an error in the report and the scene is refused when it is added, before anything is
// loaded. The check has to be switched on before AddScene.
TEST_F(FieldTypes, AMissingResourceOfACheckedTypeIsRefused) {
    TypeRegistry::Of(world).CheckResourceNames<Picture>();
    EXPECT_FALSE(AddScene(R"({"name": "A", "objects": [
        {"name": "P", "components": [{"kind": "Probe", "fields": {"picture": "Dog"}}]}]})"));
    EXPECT_TRUE(report.Contains("/objects/0/components/0/fields/picture: no Picture named \"Dog\""))
        << Errors();
}

// Awake copies `count` into `countAtAwake`. If it ran before the fields were set it would have
// seen the default 0, and if it had not run the value would still be -1.
TEST_F(FieldTypes, FieldsAreSetBeforeAwake) {
    ASSERT_NE(LoadScene(R"({"name": "A", "objects": [
        {"name": "P", "components": [{"kind": "Probe", "fields": {"count": 4}}]}]})"),
              nullptr);
    EXPECT_EQ(world.FindObject("P")->GetComponent<Probe>()->countAtAwake, 4);
}

// LoudProbe describes only `volume` and Shout itself; `count`, `onPing` and Ping come from the
// described base. One event wired to both operations shows that they are found on the same
// component, in the order listed.
TEST_F(FieldTypes, DerivedKindsCarryTheBaseFieldsAndOperations) {
    ASSERT_NE(LoadScene(R"({"name": "A", "objects": [
        {"name": "P", "components": [{"kind": "LoudProbe", "fields": {
            "count": 2, "volume": 3,
            "onPing": [{"object": "P", "operation": "Shout"}, {"object": "P", "operation": "Ping"}]}}]}]})"),
              nullptr)
        << Errors();
    auto* p = world.FindObject("P")->GetComponent<LoudProbe>();
    EXPECT_EQ(p->count, 2);
    EXPECT_FLOAT_EQ(p->volume, 3);
    p->onPing.Invoke();
    EXPECT_EQ(p->calls, (std::vector<std::string>{"Shout", "Ping"}));
}

// A data asset whose values sit behind accessors, as a material's colours sit in its set of
// shader properties.
class Dial : public engine::DataAsset {
public:
    float Level() const { return _level; }
    void SetLevel(float v) {
        _level = v;
        ++sets;
    }
    // Counts the setter's calls, so the test can tell that loading went through it, and just once.
    int sets = 0;
    // Differs from a plain Slot (no label, size 1) on purpose: that shows whether a record is read
    // over the current value or built anew.
    Slot shown{.label = "keep", .size = 4};

    static void Describe(TypeBuilder<Dial>& b) {
        // The slot's setter replaces the whole record. A label missing from the file can therefore
        // survive only if the reader starts from what the getter returns.
        b.Property(
             "level", [](const Dial& d) { return d.Level(); },
             [](Dial& d, const float& v) { d.SetLevel(v); })
            .Property<Slot>(
                "slot", [](const Dial& d) { return d.shown; },
                [](Dial& d, const Slot& s) { d.shown = s; });
    }

private:
    // The file for "Quiet" gives this same value, so changing it here changes what that half of
    // the test expects.
    float _level = 0.5f;
};

class AccessorFields : public ContentTest {
protected:
    // Dial exists only in this file, so it is registered here; the base constructor has already
    // built the world and registered the shared kinds.
    AccessorFields() { TypeRegistry::Of(world).RegisterDataAsset<Dial>("Dial"); }
};

TEST_F(AccessorFields, ReadThroughTheSetterWrittenThroughTheGetterLeftOutAtTheDefault) {
    ASSERT_TRUE(
        Add(FileKind::DataAsset, "assets/Loud.json",
            R"({"kind": "Dial", "name": "Loud", "fields": {"level": 2, "slot": {"size": 7}}})"))
        << Errors();
    ASSERT_TRUE(Add(FileKind::DataAsset, "assets/Quiet.json",
                    R"({"kind": "Dial", "name": "Quiet", "fields": {"level": 0.5}})"))
        << Errors();
    library.Install();
    Dial* loud = world.resources.Load<Dial>("Loud");
    ASSERT_NE(loud, nullptr);
    EXPECT_FLOAT_EQ(loud->Level(), 2);
    EXPECT_EQ(loud->sets, 1);
    // The record is read over the current value: what the file leaves out is kept.
    EXPECT_EQ(loud->shown.label, "keep");
    // The label is written out although a new Dial holds the same "keep": once the slot differs as
    // a whole, its members are not compared with the Dial's own starting slot.
    EXPECT_EQ(loud->shown.size, 7);
    EXPECT_TRUE(SameDocument(WriteDataAsset(*loud, world), ParseText(R"({"kind": "Dial",
        "name": "Loud", "fields": {"level": 2, "slot": {"label": "keep", "size": 7}}})")))
        << WriteDataAsset(*loud, world).dump();
    Dial* quiet = world.resources.Load<Dial>("Quiet");
    ASSERT_NE(quiet, nullptr);
    // The only field given equals the default 0.5, so the field goes, and the empty "fields"
    // member goes with it.
    EXPECT_TRUE(SameDocument(WriteDataAsset(*quiet, world),
                             ParseText(R"({"kind": "Dial", "name": "Quiet"})")))
        << WriteDataAsset(*quiet, world).dump();

    // Wrong types are caught when the document is added, and the error names the file, the path
    // within it and the value found.
    EXPECT_FALSE(Add(FileKind::DataAsset, "assets/Bad.json",
                     R"({"kind": "Dial", "name": "Bad", "fields": {"level": "high"}})"));
    EXPECT_TRUE(
        report.Contains(R"(assets/Bad.json: /fields/level: expected a number, found "high")"))
        << Errors();
}

}  // namespace
}  // namespace breakroom::platform::content::testing
