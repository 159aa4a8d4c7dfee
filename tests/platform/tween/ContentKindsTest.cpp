// The tween kinds as content names them: a TweenAnimation reads its fields with the ease,
// loop and animation type by name; an unknown ease is refused with the names it could be.

#include "platform/tween/ContentKinds.h"
#include "tests/platform/content/ContentFixture.h"

namespace breakroom::platform::tween {
namespace {

using content::testing::ContentTest;

class TweenContentKinds : public ContentTest {
protected:
    TweenContentKinds() { RegisterTweenContentKinds(world); }
};

TEST_F(TweenContentKinds, AnAnimationReadsItsFieldsAndNames) {
    ASSERT_NE(LoadScene(R"({"name": "Pop", "objects": [{"name": "Badge", "components": [
      {"kind": "TweenAnimation", "fields": {"animationType": "PunchScale", "duration": 0.4,
        "easeType": "InOutBounce", "loops": 3, "loopType": "Yoyo", "autoPlay": false,
        "endValueV3": [1, 2, 3], "vibrato": 5}}]}]})"),
              nullptr)
        << Errors();

    auto* t = world.FindObject("Badge")->GetComponent<TweenAnimation>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->animationType, TweenAnimationType::PunchScale);
    EXPECT_EQ(t->duration, 0.4f);
    EXPECT_EQ(t->easeType, Ease::InOutBounce);
    EXPECT_EQ(t->loops, 3);
    EXPECT_EQ(t->loopType, LoopType::Yoyo);
    EXPECT_FALSE(t->autoPlay);
    EXPECT_EQ(t->endValueV3, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(t->vibrato, 5);
    EXPECT_EQ(t->delay, 0);  // left out: keeps its default
}

TEST_F(TweenContentKinds, AnUnknownEaseIsRefused) {
    EXPECT_FALSE(AddScene(R"({"name": "Bad", "objects": [{"name": "Badge", "components": [
        {"kind": "TweenAnimation", "fields": {"easeType": "OutBonce"}}]}]})"));
    EXPECT_NE(Errors().find("/objects/0/components/0/fields/easeType"), std::string::npos)
        << Errors();
    EXPECT_NE(Errors().find("\"OutBounce\""), std::string::npos) << Errors();
}

}  // namespace
}  // namespace breakroom::platform::tween
