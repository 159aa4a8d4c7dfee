/*
 * Checks how bought upgrades reach game objects. An UpgradesController holds entries that join a
 * target, a textual member path and an upgrade key; on activation and after each purchase it walks
 * the paths through the type descriptions and writes the upgrade's amount. UpgradesManager takes
 * the price, raises the level and fires OnUpgraded, which controllers, shop rows and the purchase
 * sender listen to. The types declared here exist to give the path walker one example of each kind
 * of member.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/economy/CurrencyController.h"
#include "game/economy/upgrades/PurchaseEventSender.h"
#include "game/economy/upgrades/UpgradeUIController.h"
#include "game/economy/upgrades/UpgradesController.h"
#include "game/economy/upgrades/UpgradesData.h"
#include "game/economy/upgrades/UpgradesManager.h"
#include "game/scripting/ContentKinds.h"
#include "game/scripting/FloatReference.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/vscript/GlobalVariables.h"

namespace breakroom::game {
namespace {

using namespace platform::engine;
using platform::content::TypeBuilder;

struct Frozen {
    float value = 0;
    static void Describe(TypeBuilder<Frozen>& b) {
        // ReadOnly marks the whole type, so a write to its field goes through but logs a warning.
        // That differs from a read-only property, which refuses the write.
        b.Name("Frozen").ReadOnly().Field("value", &Frozen::value);
    }
};

// A kind with the shapes a member path goes through.
class Tuned : public Component {
public:
    float speed = 1;
    std::int32_t count = 0;
    FloatReference force = 10.0f;
    std::vector<FloatReference> forces{1.0f, 2.0f};
    Frozen frozen;
    Ref<Tuned> other;
    std::string label;
    // Not described as a field, so a path can reach it only through viaProperty.
    FloatReference hidden = 3.0f;

    // The getter of viaProperty returns a copy. Changing a member of that copy has no effect until
    // the setter stores it again, so the walker must write back on its way out. The readOnly
    // property has no setter and ends the path with an error.
    static void Describe(TypeBuilder<Tuned>& b) {
        b.Field("speed", &Tuned::speed)
            .Field("count", &Tuned::count)
            .Field("force", &Tuned::force)
            .Field("forces", &Tuned::forces)
            .Field("frozen", &Tuned::frozen)
            .Field("other", &Tuned::other)
            .Field("label", &Tuned::label)
            .Property(
                "viaProperty", [](const Tuned& t) { return t.hidden; },
                [](Tuned& t, const FloatReference& v) { t.hidden = v; })
            .ReadOnlyProperty("readOnly", [](const Tuned& t) { return t.speed; });
    }
};

// A data asset an upgrade drives.
class TunedAsset : public DataAsset {
public:
    float value = 0;
    static void Describe(TypeBuilder<TunedAsset>& b) { b.Field("value", &TunedAsset::value); }
};

// Both curves are flat, so the amount and the price of 10 are the same at each level. Tests can
// then expect one value both before and after a purchase.
UpgradeTypeData Flat(std::string key, float amount) {
    UpgradeTypeData u;
    u.levelKey = std::move(key);
    u.amountCurve = AnimationCurve::Constant(0, 1, amount);
    u.upgradePriceCurve = AnimationCurve::Constant(0, 1, 10);
    return u;
}

struct Driven : ::testing::Test {
    // Declared before the world so that it outlives the manager, which keeps a plain pointer to
    // it.
    UpgradesData data;
    World world{WorldDesc{.consoleLog = false}};
    UpgradesManager* manager = nullptr;
    Tuned* tuned = nullptr;
    Tuned* second = nullptr;

    void SetUp() override {
        // The kinds must be registered before a controller is activated, because the paths are
        // resolved from these descriptions.
        platform::content::TypeRegistry::Of(world).RegisterComponent<Tuned>("Tuned");
        platform::content::TypeRegistry::Of(world).RegisterDataAsset<TunedAsset>("TunedAsset");
        world.CreateObject("Cash").AddComponent<CurrencyController>();
        data.upgradeDataList = {Flat("up", 2.9f), Flat("down", -2.9f)};
        manager = &world.CreateObject("Upgrades").AddComponent<UpgradesManager>();
        manager->upgradesData = &data;
        tuned = &world.CreateObject("Court").AddComponent<Tuned>();
        second = &world.CreateObject("Bench").AddComponent<Tuned>();
    }
    // The target falls back to the Court object when none is given. The whole flag asks for an
    // integer write, as the count field needs.
    FieldWithUpgradeSettingsKey Entry(std::string path, std::string key = "up", bool whole = false,
                                      Object* target = nullptr) {
        FieldWithUpgradeSettingsKey f;
        f.m_Target = target ? target : tuned;
        f.m_FieldPath = std::move(path);
        f.m_UpgradeKeyName = std::move(key);
        f.m_IsInteger = whole;
        return f;
    }
    UpgradesController& Controller(std::vector<FieldWithUpgradeSettingsKey> fields) {
        auto& o = world.CreateObject("Controller");
        // The fields are filled in while the object is inactive, because activation runs the first
        // pass. When this helper returns, the values have been written or the error has been
        // logged.
        o.SetActive(false);
        auto& c = o.AddComponent<UpgradesController>();
        c.driveableProperty.m_Fields = std::move(fields);
        o.SetActive(true);
        return c;
    }
};

TEST_F(Driven, PathsReachFieldsRecordsListsReferencesAndProperties) {
    tuned->other = second;
    TunedAsset asset;
    // Whole-number entries are cut toward zero: 2.9 becomes 2 and -2.9 becomes -2, where rounding
    // down would give -3.
    Controller({
        Entry("speed"),
        Entry("count", "up", true),
        Entry("count", "down", true, second),
        Entry("force.constantValue"),  // a record held by value, written back
        Entry("forces.1.constantValue"),
        Entry("other.speed", "down"),
        Entry("viaProperty.constantValue"),  // a copy through the property's setter
        Entry("value", "up", false, &asset),
    });
    EXPECT_FLOAT_EQ(tuned->speed, 2.9f);
    EXPECT_EQ(tuned->count, 2);
    EXPECT_EQ(second->count, -2);
    EXPECT_FLOAT_EQ(tuned->force.Value(), 2.9f);
    // Only the element named by the index is written; its neighbour keeps its starting value.
    EXPECT_FLOAT_EQ(tuned->forces[0].Value(), 1.0f);
    EXPECT_FLOAT_EQ(tuned->forces[1].Value(), 2.9f);
    EXPECT_FLOAT_EQ(second->speed, -2.9f);
    EXPECT_FLOAT_EQ(tuned->hidden.Value(), 2.9f);
    EXPECT_FLOAT_EQ(asset.value, 2.9f);
}

TEST_F(Driven, ABrokenPathLogsWhyAndEndsThePass) {
    struct Case {
        std::string path;
        std::string message;
    };
    // Each path breaks for a different reason: an unknown member, an unknown member inside a
    // record, a property without a setter, an index past the end, an empty reference, and a member
    // of a type that cannot take a number.
    const Case cases[] = {
        {"missing", "Member 'missing' on target Court (Tuned) is neither a field nor property"},
        {"force.nope", "Member 'nope' on target FloatReference is neither a field nor property"},
        {"readOnly", "Property 'readOnly' on target Court (Tuned) is readonly"},
        {"forces.2.constantValue",
         "Index 2 of 'forces' on target Court (Tuned) is out of range (it holds 2)"},
        {"other.speed", "Member 'other' on target Court (Tuned) refers to nothing"},
        {"label", "Member 'label' on target Court (Tuned) holds"},
    };
    for (const Case& c : cases) {
        // Put back for each case, since the entry before the broken one has changed speed and
        // would hide a pass that wrote nothing.
        tuned->speed = 1;
        tuned->count = 0;
        LogCapture log(world.log);
        // The broken entry sits between two good ones, so the test sees both that earlier writes
        // are kept and that later ones are not made.
        UpgradesController& controller =
            Controller({Entry("speed"), Entry(c.path), Entry("count", "up", true)});
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.path;
        EXPECT_FLOAT_EQ(tuned->speed, 2.9f) << c.path;  // before the broken entry
        EXPECT_EQ(tuned->count, 0) << c.path;           // after it: not written
        // The return value counts the entries written before the pass ended, here just the speed.
        EXPECT_EQ(controller.SetPropertiesValues(), 1);
        world.Destroy(controller.gameObject());
        world.Step(1.0f / 60);
    }
    // A field of a record meant to stay as content set it is written, with a warning.
    LogCapture log(world.log);
    Controller({Entry("frozen.value")});
    EXPECT_FLOAT_EQ(tuned->frozen.value, 2.9f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "You probably shouldn't set a field on a readonly "
                             "struct even though it works (sometimes)"));
}

// Enabling subscribes once and disabling takes that subscription away again. A second subscription
// would repeat the pass on each purchase, and one left after destruction would call into a dead
// object.
TEST_F(Driven, TheControllerListensOnceWhileEnabled) {
    UpgradesController& c = Controller({Entry("speed")});
    EXPECT_EQ(manager->OnUpgraded.Count(), 1u);
    c.SetEnabled(false);
    EXPECT_EQ(manager->OnUpgraded.Count(), 0u);
    c.SetEnabled(true);
    c.SetEnabled(false);
    c.SetEnabled(true);
    EXPECT_EQ(manager->OnUpgraded.Count(), 1u);
    // Zeroed because the first pass already wrote 2.9, so only a pass started by the purchase can
    // bring the value back.
    tuned->speed = 0;
    manager->TryPurchaseUpgrade("up");
    EXPECT_FLOAT_EQ(tuned->speed, 2.9f);
    world.Destroy(c.gameObject());
    world.Step(1.0f / 60);
    EXPECT_EQ(manager->OnUpgraded.Count(), 0u);
    manager->TryPurchaseUpgrade("up");  // reaches no destroyed controller
}

TEST_F(Driven, RowsThatDisableThemselvesDuringTheEventAreSafe) {
    std::vector<UpgradeUIController*> rows;
    for (int i = 0; i < 3; ++i) {
        auto& o = world.CreateObject("Row");
        o.SetActive(false);
        auto& row = o.AddComponent<UpgradeUIController>();
        row.upgradeName = "up";
        o.SetActive(true);
        rows.push_back(&row);
    }
    // The first listener hides every row, the others included, while the event runs.
    manager->OnUpgraded.Add([&](std::string_view, float, std::int32_t) {
        for (UpgradeUIController* r : rows)
            r->gameObject().SetActive(false);
    });
    // Three rows and the listener added above. Afterwards only that listener is left, since hiding
    // a row unsubscribes it.
    EXPECT_EQ(manager->OnUpgraded.Count(), 4u);
    manager->TryPurchaseUpgrade("up");
    EXPECT_EQ(manager->OnUpgraded.Count(), 1u);
}

TEST_F(Driven, APurchaseTellsContentWhatWasBought) {
    auto& sender = world.CreateObject("Sender").AddComponent<PurchaseEventSender>();
    int raised = 0;
    sender.onPurchase.Add([&] { ++raised; });
    auto& globals = platform::vscript::GlobalVariables::Of(world);
    // The purchase costs 10 of the starting balance and takes the upgrade from level 0 to 1. The
    // sender places the name, the price and the new level in global variables for content to read.
    ASSERT_TRUE(manager->TryPurchaseUpgrade("up"));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(*globals.Get(PurchaseEventSender::kUpgradeVariable).string(), "up");
    EXPECT_EQ(*globals.Get(PurchaseEventSender::kPriceVariable).number(), 10.0f);
    EXPECT_EQ(*globals.Get(PurchaseEventSender::kLevelVariable).number(), 1.0f);
    // With no cash the price of 10 is not covered, so the purchase fails and the event is not
    // raised a second time.
    CurrencyController::Instance()->SetCurrentMoney(0);
    EXPECT_FALSE(manager->TryPurchaseUpgrade("up"));
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace breakroom::game
