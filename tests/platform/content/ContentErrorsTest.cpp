// Malformed documents and the message each must give: the file, the JSON location, what was
// expected and what was found, and the nearest known name for a mistyped one. A refused file
// is refused whole: nothing of it is registered.

#include "platform/content/JsonFile.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::platform::content::testing {
namespace {

// One row of the table: a document that must be refused, and a piece of the message that refusal
// must give.
struct BadCase {
    // Becomes the test's name once characters other than letters and digits are replaced by
    // underscores, so it must not be empty, and two rows must still differ after that replacement.
    const char* what;
    // Chooses both how the library reads the text and which folder the file is written to, so it
    // also decides whether messages begin with scenes/, templates/ or assets/.
    FileKind kind;
    const char* text;
    // Matched as a substring, so a row may leave out the file name or the start of the location
    // when these are not what it tests.
    const char* message;  // must appear in one of the errors
};

// Wraps one object in a scene file.
#define SCENE(objects) R"({"name": "Bad", "objects": [)" objects "]}"
// One Probe with the given fields, on an object "P" beside "Court/Player" (with a Label).
#define PROBE(fields)                                                                                \
    SCENE(                                                                                           \
        R"({"name": "Court", "children": [{"name": "Player", "components": [{"kind": "Label"}]}]},)" \
        R"({"name": "P", "components": [{"kind": "Probe", "fields": {)" fields "}}]}")

// Locations count from zero, while the line and column of a syntax error count from one. In the
// first row the stray brace is the 14th character of the second line, hence 2:14. A row built with
// PROBE has its component on the second object, so its location starts /objects/1/components/0,
// while a single object given to SCENE is /objects/0. In the "curve tangent" row, fields/curve/0/2
// means the third value of the first key. Changing the objects inside PROBE would shift these
// indices and break the rows that spell them out.
const BadCase kCases[] = {
    // Files
    {"syntax error", FileKind::Scene, "{\"name\": \"Bad\",\n \"objects\": [}\n",
     "scenes/Bad.json:2:14: not valid JSON: syntax error while parsing value"},
    {"not an object", FileKind::Scene, "[]",
     "scenes/Bad.json: expected a scene file (a JSON object), found an empty list"},
    {"no name", FileKind::Scene, R"({"objects": []})", "scenes/Bad.json: this needs its \"name\""},
    {"unknown member", FileKind::Scene, R"({"name": "Bad", "objets": []})",
     "scenes/Bad.json: /objets: a scene file has no member \"objets\" (did you mean \"objects\"?)"},
    {"template without root", FileKind::Template, R"({"name": "T"})",
     "a template file needs its \"root\" object"},
    // Objects
    {"object without name", FileKind::Scene, SCENE(R"({"position": [0, 0, 0]})"),
     "scenes/Bad.json: /objects/0: this needs its \"name\""},
    {"name with a slash", FileKind::Scene, SCENE(R"({"name": "a/b"})"),
     "/objects/0/name: the name \"a/b\" has a \"/\""},
    {"misspelt member", FileKind::Scene, SCENE(R"({"name": "A", "postion": [0, 0, 0]})"),
     "/objects/0/postion: an object has no member \"postion\" (did you mean \"position\"?)"},
    {"short position", FileKind::Scene, SCENE(R"({"name": "A", "position": [1, 2]})"),
     "/objects/0/position: expected a list of 3 numbers [x, y, z], found a list"},
    {"text in a vector", FileKind::Scene, SCENE(R"({"name": "A", "scale": [1, "two", 1]})"),
     "/objects/0/scale/1: expected a number, found \"two\""},
    {"layer out of range", FileKind::Scene, SCENE(R"({"name": "A", "layer": 40})"),
     "/objects/0/layer: expected a layer from 0 to 31, found 40"},
    {"rect and position", FileKind::Scene,
     SCENE(R"({"name": "A", "rect": {}, "position": [0, 0, 0]})"),
     "/objects/0/rect: an interface object (with \"rect\") is placed by its rect"},
    {"deep child", FileKind::Scene,
     SCENE(
         R"({"name": "A", "children": [{"name": "B", "children": [{"name": "C", "active": 1}]}]})"),
     "/objects/0/children/0/children/0/active: expected true or false, found 1"},
    // Components
    {"unknown component kind", FileKind::Scene,
     SCENE(R"({"name": "A", "components": [{"kind": "Spiner"}]})"),
     "/objects/0/components/0/kind: unknown component kind \"Spiner\" (did you mean \"Spinner\"?)"},
    {"component without kind", FileKind::Scene,
     SCENE(R"({"name": "A", "components": [{"fields": {}}]})"),
     "/objects/0/components/0: a component needs its \"kind\""},
    {"unknown field", FileKind::Scene,
     SCENE(R"({"name": "A", "components": [{"kind": "Spinner", "fields": {"sped": 3}}]})"),
     "/objects/0/components/0/fields/sped: Spinner has no field \"sped\" (did you mean "
     "\"speed\"?)"},
    {"wrong type", FileKind::Scene,
     SCENE(R"({"name": "A", "components": [{"kind": "Spinner", "fields": {"speed": "fast"}}]})"),
     "scenes/Bad.json: /objects/0/components/0/fields/speed: expected a number, found \"fast\""},
    // Values
    {"fraction for an int", FileKind::Scene, PROBE(R"("count": 2.5)"),
     "/objects/1/components/0/fields/count: expected a whole number from -2147483648 to "
     "2147483647, found 2.5"},
    {"int too large", FileKind::Scene, PROBE(R"("count": 3000000000)"),
     "expected a whole number from -2147483648 to 2147483647, found 3000000000"},
    {"float too large", FileKind::Scene, PROBE(R"("ratio": 1e300)"),
     "fields/ratio: expected a number within the range of a float, found 1e+300"},
    {"bad colour", FileKind::Scene, PROBE(R"("tint": "#GG0000")"),
     "fields/tint: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"#GG0000\""},
    {"colour by name", FileKind::Scene, PROBE(R"("tint": "red")"),
     "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"red\""},
    {"unknown enum value", FileKind::Scene, PROBE(R"("mood": "Bussy")"),
     "fields/mood: unknown Mood value \"Bussy\" (did you mean \"Busy\"?); expected one of "
     "\"Calm\", \"Busy\", \"OnFire\""},
    {"enum by number", FileKind::Scene, PROBE(R"("mood": 1)"),
     "fields/mood: expected one of \"Calm\", \"Busy\", \"OnFire\", found 1"},
    {"curve key of three", FileKind::Scene, PROBE(R"("curve": [[0, 0], [1, 1, 0]])"),
     "fields/curve/1: expected a key [time, value] or [time, value, inTangent, outTangent], "
     "found a list"},
    {"curve tangent", FileKind::Scene, PROBE(R"("curve": [[0, 0, "flat", 0]])"),
     "fields/curve/0/2: expected a tangent (a number, or \"step\"), found \"flat\""},
    {"gradient colour with alpha", FileKind::Scene,
     PROBE(R"("gradient": {"colors": [[0, "#FF000080"]]})"),
     "fields/gradient/colors/0/1: expected a colour \"#RRGGBB\" (transparency goes in "
     "\"alphas\"), found \"#FF000080\""},
    {"gradient key out of range", FileKind::Scene, PROBE(R"("gradient": {"alphas": [[2, 1]]})"),
     "fields/gradient: the gradient's keys were refused"},
    {"gradient member", FileKind::Scene, PROBE(R"("gradient": {"colours": []})"),
     "fields/gradient/colours: a gradient has no member \"colours\" (did you mean \"colors\"?)"},
    {"list of ints", FileKind::Scene, PROBE(R"("numbers": [1, true])"),
     "fields/numbers/1: expected a whole number, found true"},
    {"fixed list too short", FileKind::Scene, PROBE(R"("ends": ["Court"])"),
     "/objects/1/components/0/fields/ends: expected a list of 2 elements, each the path of an "
     "object in this file (\"Court/Player\"), or null, found 1 element"},
    {"fixed list too long", FileKind::Scene, PROBE(R"("ends": [null, null, null])"),
     "/objects/1/components/0/fields/ends: expected a list of 2 elements, each the path of an "
     "object in this file (\"Court/Player\"), or null, found 3 elements"},
    {"fixed list not a list", FileKind::Scene, PROBE(R"("ends": "Court")"),
     "fields/ends: expected a list of 2 elements, each the path of an object in this file "
     "(\"Court/Player\"), or null, found \"Court\""},
    {"fixed list element", FileKind::Scene, PROBE(R"("ends": ["Court", "Court/Playr"])"),
     "fields/ends/1: no object has the path \"Court/Playr\" (did you mean \"Court/Player\"?)"},
    {"record field", FileKind::Scene, PROBE(R"("slot": {"inner": [{"lable": "x"}]})"),
     "fields/slot/inner/0/lable: Slot has no field \"lable\" (did you mean \"label\"?)"},
    // References to objects and components
    {"unknown path", FileKind::Scene, PROBE(R"("target": "Court/Playr")"),
     "fields/target: no object has the path \"Court/Playr\" (did you mean \"Court/Player\"?)"},
    {"ambiguous path", FileKind::Scene,
     SCENE(R"({"name": "Twin"}, {"name": "Twin"},)"
           R"({"name": "P", "components": [{"kind": "Probe", "fields": {"target": "Twin"}}]})"),
     "/objects/2/components/0/fields/target: several objects have the path \"Twin\"; give them "
     "different names"},
    {"path of a number", FileKind::Scene, PROBE(R"("target": 3)"),
     "fields/target: expected the path of an object in this file (\"Court/Player\"), or null, "
     "found 3"},
    {"object without the component", FileKind::Scene, PROBE(R"("peer": "Court/Player")"),
     "fields/peer: the object at \"Court/Player\" has no Probe component"},
    {"component of the wrong kind", FileKind::Scene,
     PROBE(R"("peer": {"object": "Court/Player", "component": "Label"})"),
     "fields/peer: a Label component is not a Probe"},
    {"component reference member", FileKind::Scene,
     PROBE(R"("label": {"object": "Court/Player", "kind": "Label"})"),
     "fields/label/kind: a component reference has no member \"kind\""},
    {"into a template instance", FileKind::Scene,
     SCENE(R"({"name": "B", "template": "Ball"},)"
           R"({"name": "P", "components": [{"kind": "Probe", "fields": {"target": "B/Cor"}}]})"),
     "fields/target: inside the instance of template \"Ball\": no object has the path "
     "\"Ball/Cor\" (did you mean \"Ball/Core\"?)"},
    // References to resources
    {"unknown template", FileKind::Scene, PROBE(R"("prefab": "Bal")"),
     "fields/prefab: no template named \"Bal\" (did you mean \"Ball\"?)"},
    {"data asset of another kind", FileKind::Scene, PROBE(R"("tuning": "Colors")"),
     "fields/tuning: the data asset \"Colors\" is a Palette, not a Tuning"},
    {"unknown data asset", FileKind::Scene, PROBE(R"("tuning": "Mon")"),
     "fields/tuning: no data asset named \"Mon\" (did you mean \"Moon\"?)"},
    // Wired events
    {"unknown operation", FileKind::Scene,
     PROBE(R"("onPing": [{"object": "P", "operation": "Pong"}])"),
     "fields/onPing/0/operation: neither the object at \"P\" nor its components have an "
     "operation \"Pong\" (did you mean \"Ping\"?)"},
    {"operation of a named component", FileKind::Scene,
     PROBE(
         R"("onPing": [{"object": "Court/Player", "component": "Label", "operation": "SetTex"}])"),
     "fields/onPing/0/operation: Label has no operation \"SetTex\" (did you mean \"SetText\"?)"},
    {"component not on the object", FileKind::Scene,
     PROBE(
         R"("onPing": [{"object": "Court/Player", "component": "Spinner", "operation": "Stop"}])"),
     "fields/onPing/0/component: the object at \"Court/Player\" has no Spinner component"},
    {"argument missing", FileKind::Scene,
     PROBE(R"("onPing": [{"object": "P", "operation": "Take"}])"),
     "fields/onPing/0: the operation \"Take\" takes a whole number; give it with \"argument\""},
    {"argument of the wrong type", FileKind::Scene,
     PROBE(R"("onPing": [{"object": "P", "operation": "Take", "argument": "five"}])"),
     "fields/onPing/0/argument: expected a whole number, found \"five\""},
    {"argument not taken", FileKind::Scene,
     PROBE(R"("onPing": [{"object": "P", "operation": "Ping", "argument": 1}])"),
     "fields/onPing/0/argument: the operation \"Ping\" takes no argument"},
    {"event argument of another type", FileKind::Scene,
     PROBE(R"("onCount": [{"object": "P", "operation": "Name"}])"),
     "fields/onCount/0: the operation \"Name\" takes a string; give it with \"argument\""},
    {"call member", FileKind::Scene,
     PROBE(R"("onPing": [{"object": "P", "operation": "Ping", "arg": 1}])"),
     "fields/onPing/0/arg: a call has no member \"arg\" (did you mean \"argument\"?)"},
    {"call without object", FileKind::Scene, PROBE(R"("onPing": [{"operation": "Ping"}])"),
     "fields/onPing/0: a call needs its \"object\""},
    // Inline kinds (actions, conditions, other polymorphic bases)
    {"unknown action", FileKind::Scene, PROBE(R"("script": [{"kind": "ActionLogMesage"}])"),
     "fields/script/0/kind: unknown Action kind \"ActionLogMesage\" (did you mean "
     "\"ActionLogMessage\"?)"},
    {"action without kind", FileKind::Scene, PROBE(R"("script": [{"message": "hi"}])"),
     "fields/script/0: this Action needs its \"kind\""},
    {"action field", FileKind::Scene,
     PROBE(R"("script": [{"kind": "ActionLogMessage", "mesage": "hi"}])"),
     "fields/script/0/mesage: ActionLogMessage has no field \"mesage\" (did you mean "
     "\"message\"?)"},
    {"reference inside an inline kind", FileKind::Scene,
     PROBE(R"("shapes": [{"kind": "Circle", "anchor": "Nowhere"}])"),
     "fields/shapes/0/anchor: no object has the path \"Nowhere\""},
    {"property variable", FileKind::Scene, PROBE(R"("speed": {"var": "x"})"),
     "fields/speed: expected a number, or {\"variable\": a variable reference}, found an object"},
    // Templates and their instances
    {"instance of an unknown template", FileKind::Scene,
     SCENE(R"({"name": "B", "template": "Bll"})"),
     "/objects/0/template: no template named \"Bll\" (did you mean \"Ball\"?)"},
    {"instance with components", FileKind::Scene,
     SCENE(R"({"template": "Ball", "components": []})"),
     "/objects/0/components: a template instance cannot set \"components\"; change the template "
     "\"Ball\" instead"},
    // Data assets
    {"unknown data-asset kind", FileKind::DataAsset, R"({"kind": "Tunning", "name": "X"})",
     "assets/Bad.json: /kind: unknown data-asset kind \"Tunning\" (did you mean \"Tuning\"?)"},
    {"data asset field", FileKind::DataAsset,
     R"({"kind": "Tuning", "name": "X", "fields": {"levels": [1, "2"]}})",
     "assets/Bad.json: /fields/levels/1: expected a whole number, found \"2\""},
    {"duplicate name", FileKind::DataAsset, R"({"kind": "Tuning", "name": "Moon"})",
     "assets/Bad.json: /name: the data asset name \"Moon\" is taken by assets/Moon.json"},
};

// Runs once for each row of the table, with a few good files added beforehand so that rows can
// refer to things that exist, or nearly hit their names.
class BadDocuments : public ContentTest, public ::testing::WithParamInterface<BadCase> {
protected:
    void SetUp() override {
        // Several rows depend on this template: "Bal" and "Bll" need "Ball" as the nearest name,
        // and the path "B/Cor" needs the child "Core" for its suggestion. The ASSERT stops a row
        // from failing for a confusing reason when the setup itself was refused.
        ASSERT_TRUE(Add(FileKind::Template, "templates/Ball.json", R"({"name": "Ball", "root": {
            "name": "Ball", "children": [{"name": "Core", "components": [{"kind": "Spinner"}]}]}})"))
            << Errors();
        // Serves two rows: "Mon" must suggest this name, and a second Tuning called "Moon" must be
        // refused with this file's path as the one that holds the name.
        ASSERT_TRUE(
            Add(FileKind::DataAsset, "assets/Moon.json", R"({"kind": "Tuning", "name": "Moon"})"))
            << Errors();
        // This asset exists but is a Palette, which lets a row tell a reference to the wrong kind
        // of asset apart from a reference to an unknown name.
        ASSERT_TRUE(Add(FileKind::DataAsset, "assets/Colors.json",
                        R"({"kind": "Palette", "name": "Colors"})"))
            << Errors();
    }
};

TEST_P(BadDocuments, AreRefusedWithTheirMessage) {
    const BadCase& c = GetParam();
    TempFolder folder;
    // A kind that is neither Scene nor Template falls through to "assets", so a new file kind used
    // in the table would need its own branch here.
    const char* dir = c.kind == FileKind::Scene      ? "scenes"
                      : c.kind == FileKind::Template ? "templates"
                                                     : "assets";
    // The relative path does two jobs: joined to the temporary folder it locates the file to read,
    // and on its own it is the name shown in messages. That is why the expected texts can start
    // with "scenes/Bad.json" whatever the temporary folder is called.
    const std::string file = std::string(dir) + "/Bad.json";
    folder.Write(file, c.text);
    // SetUp has already added files, so the count is compared with its value from before the bad
    // file and not with zero.
    const std::size_t before = library.AcceptedCount();
    EXPECT_FALSE(library.AddFile(c.kind, folder.Path() / file, file, report));
    // On failure the wanted text is printed beside the errors that did come, as a bare false would
    // not show which part of the message differs.
    EXPECT_TRUE(report.Contains(c.message)) << "wanted: " << c.message << "\ngot:\n" << Errors();
    // Refused whole: nothing of the file is kept or registered.
    EXPECT_EQ(library.AcceptedCount(), before);
    // Install runs first because a scene could reach the world through it; checking earlier would
    // prove little. The lookup speaks only for scene rows, and for templates and assets the
    // unchanged count is the evidence.
    library.Install();
    EXPECT_FALSE(world.scenes().HasScene("Bad"));
}

INSTANTIATE_TEST_SUITE_P(Table, BadDocuments, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "name with a slash" becomes name_with_a_slash. The cast
                             // to unsigned char matters because isalnum is undefined for negative
                             // char values.
                             for (char ch : std::string(info.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST_F(ContentTest, EveryErrorOfAFileIsReported) {
    // Three things are wrong here: the layer -1, the kind "Nope" and the speed "x". The first two
    // belong to the structure and are both reported, although they sit in different objects; the
    // third is a field value and is not reached, which gives the count of two below.
    EXPECT_FALSE(AddScene(R"({"name": "Bad", "objects": [
        {"name": "A", "layer": -1, "components": [{"kind": "Spinner", "fields": {"speed": "x"}}]},
        {"name": "B", "components": [{"kind": "Nope"}]}]})"));
    EXPECT_TRUE(report.Contains("/objects/0/layer")) << Errors();
    EXPECT_TRUE(report.Contains("/objects/1/components/0/kind")) << Errors();
    // The field values are checked once the structure holds; these errors stop at the structure.
    EXPECT_EQ(report.ErrorCount(), 2u) << Errors();
}

TEST_F(ContentTest, ValueErrorsAreAllReported) {
    // The structure is sound this time, so the values are checked: speed and axis in the first
    // component and text in the second. Three errors show that checking goes on after a bad field
    // and also after a bad component.
    EXPECT_FALSE(AddScene(R"({"name": "Bad", "objects": [
        {"name": "A", "components": [{"kind": "Spinner", "fields": {"speed": "x", "axis": 1}},
                                     {"kind": "Label", "fields": {"text": 2}}]}]})"));
    EXPECT_EQ(report.ErrorCount(), 3u) << Errors();
}

TEST_F(ContentTest, AFileThatNamesARefusedFileIsRefusedToo) {
    // The layer is text where a number is needed, so this template is refused, yet its name has to
    // be remembered for the next step.
    EXPECT_FALSE(Add(FileKind::Template, "templates/Broken.json",
                     R"({"name": "Broken", "root": {"name": "X", "layer": "top"}})"));
    EXPECT_FALSE(AddScene(R"({"name": "Uses", "objects": [{"name": "B", "template": "Broken"}]})"));
    // The message must say that the template was refused, not that no such template exists, so
    // that the reader is sent to the file with the real mistake. The scene calls itself "Uses",
    // but AddScene files it as scenes/Test.json, and the message goes by the file.
    EXPECT_TRUE(report.Contains(
        "scenes/Test.json: /objects/0/template: the template \"Broken\" was refused (see the "
        "errors of its file)"))
        << Errors();
}

TEST_F(ContentTest, TemplatesThatContainThemselvesAreRefused) {
    TempFolder folder;
    // A holds an instance of B and B holds one of A, so building either would never end.
    folder.Write("templates/A.json",
                 R"({"name": "A", "root": {"name": "A", "children": [{"template": "B"}]}})");
    folder.Write("templates/B.json",
                 R"({"name": "B", "root": {"name": "B", "children": [{"template": "A"}]}})");
    // C has no part in the loop and must survive it, which shows that one bad group does not sink
    // the whole folder.
    folder.Write("templates/C.json", R"({"name": "C", "root": {"name": "C"}})");
    EXPECT_FALSE(library.LoadFolder(folder.Path(), report));
    // The loop is described once, as a chain that starts and ends at A. B then gets the ordinary
    // message for naming a refused template, checked next, instead of a second description of the
    // same loop.
    EXPECT_TRUE(report.Contains("the template contains itself: \"A\" -> \"B\" -> \"A\""))
        << Errors();
    EXPECT_TRUE(report.Contains(
        "templates/B.json: /root/children/0/template: the template \"A\" was refused"))
        << Errors();
    EXPECT_EQ(library.AcceptedCount(), 1u);  // C
}

TEST_F(ContentTest, TemplatesThatExpandPastTheBoundsAreRefusedNamingTheChain) {
    TempFolder folder;
    // Thirty templates each holding two instances of the next would build 2^30 objects.
    for (int i = 0; i < 30; ++i) {
        // Every template but the last holds two instances of the next, the second renamed "b" so
        // that the siblings differ. The size is one object plus twice the next template's size:
        // F29 builds 1, F28 builds 3, F27 builds 7, and in general Fi builds 2^(30-i) - 1.
        const std::string children =
            i == 29
                ? ""
                : fmt::format(
                      R"(, "children": [{{"template": "F{0}"}}, {{"name": "b", "template": "F{0}"}}])",
                      i + 1);
        // In a fmt pattern a doubled brace prints one brace, which is why the JSON braces are
        // written twice. For i = 29 the children text is empty and the root is a plain object.
        folder.Write(
            fmt::format("templates/F{}.json", i),
            fmt::format(R"({{"name": "F{0}", "root": {{"name": "F{0}"{1}}}}})", i, children));
    }
    // A chain of 2,000 templates, each one level below the last.
    for (int i = 0; i < 2000; ++i) {
        // Here each template holds a single instance of the next, so the object count stays small
        // and only the depth grows. 2,000 templates are joined by 1,999 links, the depth named in
        // the message for C0.
        const std::string children =
            i == 1999 ? "" : fmt::format(R"(, "children": [{{"template": "C{}"}}])", i + 1);
        folder.Write(
            fmt::format("templates/C{}.json", i),
            fmt::format(R"({{"name": "C{0}", "root": {{"name": "C{0}"{1}}}}})", i, children));
    }
    // A scene that merely instances F0 must be refused through its template's refusal, without
    // anything being built.
    folder.Write("scenes/Big.json", R"({"name": "Big", "objects": [{"template": "F0"}]})");
    EXPECT_FALSE(library.LoadFolder(folder.Path(), report));
    // The chain has 30 names and the message shows the first four and the last two, which leaves
    // the 24 it counts as more. The limit concerns objects built, not the text of the files, which
    // is tiny.
    EXPECT_TRUE(
        report.Contains("templates/F0.json: /root: building it makes more than 100000 "
                        "objects, the most one build may make, through \"F0\" -> "
                        "\"F1\" -> \"F2\" -> \"F3\" -> ... (24 more) -> \"F28\" -> "
                        "\"F29\""))
        << Errors();
    EXPECT_TRUE(
        report.Contains("templates/C0.json: /root: its templates instance each other "
                        "1999 levels deep, more than the 32 allowed: \"C0\" -> \"C1\""))
        << Errors();
    EXPECT_TRUE(
        report.Contains("scenes/Big.json: /objects/0/template: the template \"F0\" "
                        "was refused"))
        << Errors();
    // What stays inside the bounds is kept: F14 builds 2^16 - 1 objects, C1967 instances 32 deep.
    EXPECT_TRUE(library.FindTemplate("F14"));
    // F13 would build 2^17 - 1 = 131071 objects, over the limit of 100000, while F14 with 65535
    // stays under it. The two neighbours pin the limit between them.
    EXPECT_FALSE(library.FindTemplate("F13"));
    EXPECT_TRUE(library.FindTemplate("C1967"));
    // C1966 has 33 links below it, from 1966 to 1999, one more than the 32 allowed, whereas C1967
    // has exactly 32. An off-by-one in the depth check would fail one of these two lines.
    EXPECT_FALSE(library.FindTemplate("C1966"));
}

TEST_F(ContentTest, AFolderIsCheckedWholeWithFilesInDependencyOrder) {
    TempFolder folder;
    // The scene names a template and an asset that are read after it in path order.
    folder.Write("scenes/A.json", R"({"name": "A", "objects": [{"name": "P", "components": [
        {"kind": "Probe", "fields": {"prefab": "Z", "tuning": "Zed"}}]}]})");
    folder.Write("templates/Z.json", R"({"name": "Z", "root": {"name": "Z"}})");
    // The asset also names the template, so the files depend on each other in a chain: Z must be
    // accepted before Zed, and both before scene A.
    folder.Write("assets/Zed.json",
                 R"({"kind": "Tuning", "name": "Zed", "fields": {"prefab": "Z"}})");
    // This is a syntax error in a file that no other names, so it should add one error and leave
    // the other three files accepted.
    folder.Write("scenes/Broken.json", R"({"name": "Broken", "objects": [}})");
    // A file without the .json ending is passed over: it appears in neither the accepted count of
    // 3 nor the refused count of 1.
    folder.Write("scenes/notes.txt", "not content");
    EXPECT_FALSE(library.LoadFolder(folder.Path(), report));
    EXPECT_EQ(report.ErrorCount(), 1u) << Errors();
    // Only the line is checked and the column is left open.
    EXPECT_TRUE(report.Contains("scenes/Broken.json:1:")) << Errors();
    EXPECT_EQ(library.AcceptedCount(), 3u);
    EXPECT_EQ(library.RefusedCount(), 1u);
}

TEST_F(ContentTest, ANumberTooLargeOrAFileTooLargeIsAContentErrorWithItsPlace) {
    TempFolder folder;
    // 1e400 is beyond the range of a double, so the parser itself fails and the place is a line
    // and column, with column 41 being the first digit of the number. The table's 1e300 still
    // parses as a double and is refused later, by the float field, with a JSON location.
    folder.Write(
        "scenes/Huge.json",
        "{\"name\": \"Huge\",\n \"objects\": [{\"name\": \"A\", \"position\": [1e400, 0, 0]}]}");
    std::string big = R"({"name": "Big", "objects": [], "pad": ")";
    // The padding alone is as long as the limit, so the few characters around it are enough to
    // take the file over.
    big.append(kMaxContentFileBytes, 'x');
    big += "\"}";
    folder.Write("scenes/Big.json", big);
    EXPECT_FALSE(library.LoadFolder(folder.Path(), report));
    EXPECT_TRUE(
        report.Contains("scenes/Huge.json:2:41: not valid JSON: number overflow parsing '1e400'"))
        << Errors();
    EXPECT_TRUE(report.Contains("scenes/Big.json: the file is larger than 8 MiB")) << Errors();
    EXPECT_EQ(library.RefusedCount(), 2u);
}

TEST_F(ContentTest, NestingIsBounded) {
    // Hostile depth is refused with a message, not a crash of the reader.
    std::string objects = R"({"name": "L0")";
    // Opens 199 objects inside L0 and leaves them unclosed, giving 200 nested levels against the
    // 128 allowed. The next loop closes each object with its children list, and the last brace
    // closes L0.
    for (int i = 1; i < 200; ++i)
        objects += R"(, "children": [{"name": "L)" + std::to_string(i) + "\"";
    for (int i = 1; i < 200; ++i)
        objects += "}]";
    objects += "}";
    EXPECT_FALSE(AddScene(R"({"name": "Deep", "objects": [)" + objects + "]}"));
    EXPECT_TRUE(report.Contains("objects nest deeper than 128 levels")) << Errors();

    std::string slot = "{}";
    // Each pass wraps the value in a list and an object, adding two JSON levels, so 400 passes
    // give about 800. Counting the records alone would give only 400, under the limit of 512, and
    // no error.
    for (int i = 0; i < 400; ++i)
        slot = R"({"inner": [)" + slot + "]}";
    // Empties the report so that what is found below can come only from the second document. Its
    // name "Deep" can be used again because the first one was refused.
    report.Clear();
    EXPECT_FALSE(AddScene(R"({"name": "Deep", "objects": [{"name": "P", "components": [
        {"kind": "Probe", "fields": {"slot": )" +
                          slot + "}}]}]}"));
    EXPECT_TRUE(report.Contains("values nest deeper than 512 levels")) << Errors();
}

TEST_F(ContentTest, StartUpLogsTheRefusedFilesAndInstallsTheRest) {
    TempFolder folder;
    folder.Write("scenes/Good.json", R"({"name": "Good", "objects": [{"name": "A"}]})");
    folder.Write("scenes/Bad.json", R"({"name": "Bad", "objects": [{"name": "A", "layer": 77}]})");
    // False means that some file was refused, not that nothing was loaded: the good scene is
    // installed all the same, as the checks below show. No report is passed in, so the errors are
    // looked for in the world's log.
    EXPECT_FALSE(LoadContent(world, folder.Path()));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "scenes/Bad.json: /objects/0/layer"));
    EXPECT_TRUE(world.scenes().HasScene("Good"));
    EXPECT_FALSE(world.scenes().HasScene("Bad"));
    // Being listed is not enough, so the scene is also loaded to show that the refused neighbour
    // left it usable.
    EXPECT_TRUE(world.scenes().LoadSceneNow("Good"));
}

TEST_F(ContentTest, AMissingFolderIsAnError) {
    // A folder that is absent must fail with its path in the message; treating it as an empty
    // folder would hide a mistyped path behind a successful load.
    EXPECT_FALSE(library.LoadFolder("/nonexistent/content", report));
    EXPECT_TRUE(report.Contains("/nonexistent/content: there is no content folder here"));
}

}  // namespace
}  // namespace breakroom::platform::content::testing
