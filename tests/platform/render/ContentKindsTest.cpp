// The rendering kinds as content names them: materials are data assets that content files
// define, renderers take their materials by resource name, a line its points, a light its type
// and colour; a mistyped field names the nearest one.

#include "platform/render/ContentKinds.h"

#include "platform/content/ContentRoundTrip.h"
#include "platform/render/ShaderProperty.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::platform::render {
namespace {

using content::FileKind;
using content::Json;
using content::SameDocument;
using content::testing::ContentTest;
using content::testing::TempFolder;
using engine::Vec3;

// The kinds are registered in the constructor, so they are known to the world before a test body
// adds or loads content. A test derived from this can name Material, MeshRenderer, LineRenderer
// and Light straight away.
class RenderContentKinds : public ContentTest {
protected:
    RenderContentKinds() { RegisterRenderContentKinds(world); }
};

// A content folder with two materials and a scene whose renderer names them.
const char* kSkin =
    R"({"kind": "Material", "name": "Skin", "fields": {"color": "#F2C29B", "emission": "#102030", "floats": {"_Glossiness": 0.25, "_OutlineWidth": 0.05}}})";
// The alpha of 80 needs the eight-digit form of a colour, while Skin's opaque one has six digits.
// Emission and floats are left out, so this file shows what a missing field turns into when read,
// and that it stays missing when written back.
const char* kInk =
    R"({"kind": "Material", "name": "Ink", "fields": {"shader": "Unlit", "texture": "paper", "color": "#00000080"}})";
// The order of the names is the order of the renderer's material slots: Skin lands in slot 0,
// which is the one sharedMaterial() returns, and Ink in slot 1.
const char* kBody = R"({"name": "Body", "objects": [{"name": "Head", "components": [
    {"kind": "MeshRenderer", "fields": {"mesh": "Sphere", "materials": ["Skin", "Ink"]}}]}]})";

// Puts the content in real files, so that the folder loader and its file paths in error messages
// are tested too, not just the parsing.
class MaterialFiles : public RenderContentKinds {
protected:
    // Ink and Moon are the same in every call; just the skin and the scene vary. The file names
    // are fixed, so a second call in the same test replaces what the first one wrote, and the
    // table test below relies on that to run one case after another in one folder.
    void Write(const char* skin, const char* body) {
        folder.Write("assets/materials/Skin.json", skin);
        folder.Write("assets/materials/Ink.json", kInk);
        folder.Write("assets/Moon.json", R"({"kind": "Tuning", "name": "Moon"})");
        folder.Write("scenes/Body.json", body);
    }
    TempFolder folder;
};

TEST_F(MaterialFiles, AMaterialAssetColoursTheRendererThatNamesItAndWritesBackTheSame) {
    Write(kSkin, kBody);
    // The three steps depend on each other: the folder is read and checked, Install puts the
    // materials in the world's resources, and then the scene can be loaded with names that resolve
    // to them.
    ASSERT_TRUE(library.LoadFolder(folder.Path(), report)) << Errors();
    library.Install();
    ASSERT_TRUE(world.scenes().LoadSceneNow("Body"));

    auto& head = content::testing::On<MeshRenderer>(world, "Head");
    Material* skin = world.resources.Load<Material>("Skin");
    Material* ink = world.resources.Load<Material>("Ink");
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(ink, nullptr);
    // Stops the test if a slot is missing, because the checks below index slot 1 directly.
    ASSERT_EQ(head.sharedMaterials.size(), 2u);
    EXPECT_EQ(head.sharedMaterial(), skin);
    EXPECT_EQ(head.sharedMaterials[1].Get(), ink);
    // What the host draws with: the shared material's colours.
    EXPECT_EQ(content::codec::FormatColor(head.ResolveColor(ShaderProperty::ToID("_Color"))),
              "#F2C29B");
    // The content field "emission" is the property "_EmissionColor" on the live material, just as
    // "color" is "_Color".
    EXPECT_EQ(content::codec::FormatColor(skin->GetColor("_EmissionColor")), "#102030");
    // kSkin names no shader, so this is the default and not something read from the file.
    EXPECT_EQ(skin->shaderName, "Standard");
    // Asked through the renderer: it has no property block, so the value comes from the material
    // in its first slot.
    EXPECT_FLOAT_EQ(head.ResolveFloat(ShaderProperty::ToID("_OutlineWidth")), 0.05f);
    EXPECT_FLOAT_EQ(skin->GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(ink->shaderName, "Unlit");
    EXPECT_EQ(ink->mainTextureName, "paper");
    EXPECT_EQ(content::codec::FormatColor(ink->color()), "#00000080");
    EXPECT_EQ(ink->GetColor("_EmissionColor"), Color::Black()) << "left out: the default";

    // Written back from the live materials, each file is exactly what was read.
    EXPECT_TRUE(SameDocument(content::WriteDataAsset(*skin, world), Json::parse(kSkin)))
        << content::WriteDataAsset(*skin, world).dump();
    // Matches only if the writer leaves out emission and floats, which Ink's file does not have,
    // and keeps the alpha digits.
    EXPECT_TRUE(SameDocument(content::WriteDataAsset(*ink, world), Json::parse(kInk)));
    // A report of its own keeps the findings of the round trip apart from those of the load.
    content::ContentReport roundTrip;
    EXPECT_TRUE(content::CheckRoundTrip(world, library, roundTrip));
    // Adds each difference as a separate failure with its own text, where the check above only
    // says that there was one.
    for (const auto& e : roundTrip.Errors())
        ADD_FAILURE() << e.ToString();
}

// The writer goes by values, not by which fields the file happened to spell out: a field equal to
// its default is dropped, and with none left the whole "fields" object goes.
TEST_F(RenderContentKinds, AMaterialAtItsDefaultsIsWrittenWithoutFields) {
    ASSERT_TRUE(Add(FileKind::DataAsset, "assets/Plain.json", R"({"kind": "Material",
        "name": "Plain", "fields": {"shader": "Standard", "color": "#ffffff", "emission": "#000000",
        "texture": "", "floats": {}}})"))
        << Errors();
    // Adding the file only hands it to the library; the material can be looked up in the resources
    // once it is installed.
    library.Install();
    Material* plain = world.resources.Load<Material>("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(SameDocument(content::WriteDataAsset(*plain, world),
                             Json::parse(R"({"kind": "Material", "name": "Plain"})")))
        << content::WriteDataAsset(*plain, world).dump();
}

// One refused folder: the skin and scene files to write, and messages that must turn up in the
// report. Further messages do not fail the case, so a row may list just those it is about.
struct BadMaterialCase {
    const char* what;
    const char* skin;
    const char* body;
    std::vector<const char*> errors;
};

// The path in a message leads from the root of the file to the bad value, with lists counted from
// 0: /objects/0/components/0/fields/materials/0 is the first material name of the first component
// of the first object. The first case expects two messages, since a refused material also makes
// the scene that names it fail.
const BadMaterialCase kBadMaterials[] = {
    {"a colour that is not one",
     R"({"kind": "Material", "name": "Skin", "fields": {"color": "#F2C29"}})",
     kBody,
     {R"(assets/materials/Skin.json: /fields/color: expected a colour "#RRGGBB" or "#RRGGBBAA", found "#F2C29")",
      R"(scenes/Body.json: /objects/0/components/0/fields/materials/0: the data asset "Skin" was refused)"}},
    {"a float that is not a number",
     R"({"kind": "Material", "name": "Skin", "fields": {"floats": {"_Glossiness": "shiny"}}})",
     kBody,
     {R"(assets/materials/Skin.json: /fields/floats/_Glossiness: expected a number, found "shiny")"}},
    {"a mistyped field",
     R"({"kind": "Material", "name": "Skin", "fields": {"colour": "#F2C29B"}})",
     kBody,
     {R"(assets/materials/Skin.json: /fields/colour: Material has no field "colour" (did you mean "color"?))"}},
    {"a mistyped material name",
     kSkin,
     R"({"name": "Body", "objects": [{"name": "Head", "components": [
        {"kind": "MeshRenderer", "fields": {"materials": ["Skn"]}}]}]})",
     {R"(scenes/Body.json: /objects/0/components/0/fields/materials/0: no data asset named "Skn" (did you mean "Skin"?))"}},
    {"a data asset of another kind",
     kSkin,
     R"({"name": "Body", "objects": [{"name": "Head", "components": [
        {"kind": "MeshRenderer", "fields": {"materials": ["Moon"]}}]}]})",
     {R"(scenes/Body.json: /objects/0/components/0/fields/materials/0: the data asset "Moon" is a Tuning, not a Material)"}},
};

TEST_F(MaterialFiles, BadMaterialsAndBadNamesAreRefusedWithWhereAndWhat) {
    for (const BadMaterialCase& c : kBadMaterials) {
        SCOPED_TRACE(c.what);
        // Each case gets its own world, library and report, so that no material or message from an
        // earlier case can satisfy or spoil a later one. The fixture's own world is not used here.
        engine::World fresh(engine::WorldDesc{.consoleLog = false});
        // Moon.json is a Tuning, which is not a rendering kind, so the test kinds are needed as
        // well, and before the folder is loaded.
        content::testing::RegisterTestKinds(fresh);
        RegisterRenderContentKinds(fresh);
        content::ContentLibrary files(fresh);
        content::ContentReport errors;
        Write(c.skin, c.body);
        EXPECT_FALSE(files.LoadFolder(folder.Path(), errors));
        for (const char* e : c.errors) {
            // Gathers the whole report for the failure message, so that a changed wording can be
            // seen next to the wanted one.
            std::string all;
            for (const auto& got : errors.Errors())
                all += got.ToString() + "\n";
            EXPECT_TRUE(errors.Contains(e)) << "want: " << e << "\ngot:\n" << all;
        }
        EXPECT_EQ(files.FindScene("Body"), nullptr) << "the scene is refused with its material";
    }
}

TEST_F(RenderContentKinds, ASceneSetsTheFieldsOfEveryKind) {
    // These materials are put straight into the resources, with no content file behind them, and
    // must be there before the scene is loaded, because its renderers look them up by name.
    Material& paper = world.resources.Emplace<Material>("Paper");
    Material& ink = world.resources.Emplace<Material>("Ink");
    ASSERT_NE(LoadScene(R"({"name": "Desk", "objects": [
      {"name": "Ball", "components": [{"kind": "MeshRenderer", "fields": {
         "mesh": "Sphere", "materials": ["Paper", "Ink"], "castShadows": false}}]},
      {"name": "Aim", "components": [{"kind": "LineRenderer", "fields": {
         "positions": [[0, 0, 0], [1, 2, 3]], "useWorldSpace": false, "loop": true,
         "startWidth": 0.5, "endColor": "#FF0000", "materials": ["Ink"]}}]},
      {"name": "Lamp", "components": [{"kind": "Light", "fields": {
         "type": "Spot", "color": "#FFFF00", "intensity": 2, "spotAngle": 45, "shadows": "Soft"}}]}
    ]})"),
              nullptr)
        << Errors();

    auto* ball = world.FindObject("Ball")->GetComponent<MeshRenderer>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->mesh, PrimitiveMesh::Sphere);
    ASSERT_EQ(ball->sharedMaterials.size(), 2u);
    EXPECT_EQ(ball->sharedMaterials[0].Get(), &paper);
    EXPECT_EQ(ball->sharedMaterials[1].Get(), &ink);
    EXPECT_FALSE(ball->castShadows);

    auto* aim = world.FindObject("Aim")->GetComponent<LineRenderer>();
    ASSERT_NE(aim, nullptr);
    ASSERT_EQ(aim->positionCount(), 2);
    // The second point has three different coordinates, so swapped axes would show.
    EXPECT_EQ(aim->GetPosition(1), (Vec3{1, 2, 3}));
    EXPECT_FALSE(aim->useWorldSpace);
    EXPECT_TRUE(aim->loop);
    EXPECT_EQ(aim->startWidth, 0.5f);
    // A colour of six digits is opaque: "#FF0000" reads as red 1 and alpha 1.
    EXPECT_EQ(aim->endColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(aim->sharedMaterial(), &ink);

    auto* lamp = world.FindObject("Lamp")->GetComponent<Light>();
    ASSERT_NE(lamp, nullptr);
    // Enum fields such as type, shadows and mesh are written as the name of their value.
    EXPECT_EQ(lamp->type, LightType::Spot);
    EXPECT_EQ(lamp->color, (Color{1, 1, 0, 1}));
    EXPECT_EQ(lamp->intensity, 2);
    EXPECT_EQ(lamp->spotAngle, 45);
    EXPECT_EQ(lamp->shadows, LightShadows::Soft);
}

TEST_F(RenderContentKinds, AMistypedFieldNamesTheNearestOne) {
    EXPECT_FALSE(AddScene(R"({"name": "Bad", "objects": [{"name": "Lamp",
        "components": [{"kind": "Light", "fields": {"intensty": 2}}]}]})"));
    // The wanted text starts at the path inside the document and leaves out the file in front of
    // it; Contains accepts such a part of a message.
    EXPECT_TRUE(report.Contains(
        R"(/objects/0/components/0/fields/intensty: Light has no field "intensty" (did you mean "intensity"?))"))
        << Errors();
}

}  // namespace
}  // namespace breakroom::platform::render
