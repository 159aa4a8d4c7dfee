// The defusing sequence: drawing from the pool, judging inputs in order, the hint, the
// outcomes and their order against the armed flag, and the row of step pictures.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "game/minigames/bomb/BombSequenceController.h"
#include "game/minigames/bomb/BombSequenceUIController.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace breakroom::game {
namespace {

using namespace platform;
using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using engine::World;

// Checks the sequence controller and the row of step pictures separately, each with its own
// fixture. For the controller, a pool of parts is built, enabling draws an order from it, arming
// starts the hint, and inputs are judged against the current step until one outcome is reached.
// Listeners record what the controller reports, so the tests can compare counts and the order of
// events. The row is driven by direct calls in the order a game would make them: set the length,
// show a step, complete it.
constexpr float kFrame = 1.0f / 60;

struct Bomb : ::testing::Test {
    World world{engine::WorldDesc{.seed = 7, .consoleLog = false}};
    // One material shared by all parts, so a hint that wrote to it directly would change every
    // outline at once.
    render::Material outline;
    // Initialised from world, so it has to stay declared after it.
    SceneObject& bomb = world.CreateObject("Bomb");
    std::vector<SceneObject*> parts;
    BombSequenceController* controller = nullptr;
    std::vector<int> created;
    std::vector<Sequence> shown;
    int right = 0, defused = 0, exploded = 0;
    // Starts as true so that a false can come only from an outcome listener having run.
    bool activeSeenAtOutcome = true;

    Bomb() {
        world.Service<tween::TweenRunner>().Init();
        // The resting width that the hint has to start from and return to.
        outline.SetFloat("_OutlineWidth", 0.01f);
    }

    // A controller on `bomb` whose pool holds the given parts, one object each, disabled
    // until Enable().
    void Make(std::vector<Sequence> pool, int qty = 5) {
        SceneObject& holder = world.CreateObject("Sequence");
        // Inactive until the pool and the listeners are in place. Otherwise the draw made on
        // enabling would find an empty pool, and its events would reach nobody.
        holder.SetActive(false);
        controller = &holder.AddComponent<BombSequenceController>();
        controller->sequencesQty = qty;
        controller->bombTransform = engine::Ref<SceneObject>(&bomb);
        for (Sequence s : pool) {
            SceneObject& part = world.CreateObject("Part", &bomb);
            part.AddComponent<render::MeshRenderer>().SetSharedMaterial(&outline);
            parts.push_back(&part);
            BombSequenceStep step;
            step.sequence = s;
            // A different angle for each kind of part, so the hint test can tell which step the
            // bomb has turned to.
            step.rotation = {0, 30.0f * static_cast<float>(s), 0};
            step.transform = engine::Ref<SceneObject>(&part);
            controller->bombSequenceSteps.push_back(step);
        }
        controller->OnBombSequenceCreated.Add([this](int n) { created.push_back(n); });
        controller->OnCurrentStepChanged.Add(
            [this](BombSequenceStep s) { shown.push_back(s.sequence); });
        controller->OnRightSequence.Add([this] { ++right; });
        controller->OnBombDiffused.Add([this] {
            ++defused;
            // Read inside the event, because a check after the call could not tell whether the
            // flag was cleared before or after the listeners ran.
            activeSeenAtOutcome = controller->Active();
        });
        controller->OnBombExplode.Add([this] {
            ++exploded;
            activeSeenAtOutcome = controller->Active();
        });
        // Enables the controller, which makes the first draw; the listeners above already record
        // it.
        holder.SetActive(true);
    }

    // Returns a copy of the kinds, so a test can hold on to an order while inputs or a new draw
    // change the controller.
    std::vector<Sequence> Remaining() const {
        std::vector<Sequence> out;
        for (const auto& s : controller->BombSequenceSteps())
            out.push_back(s.sequence);
        return out;
    }
    void Input(Sequence s) { controller->ValidateSequence(static_cast<int>(s)); }
    float Width(SceneObject& part) {
        // Reads the renderer's own material, where the hint writes, and not the shared one.
        return part.GetComponent<render::MeshRenderer>()->material()->GetFloat("_OutlineWidth");
    }
};

// Seven kinds against a default draw of five, so both the choice of parts and their order can
// vary.
std::vector<Sequence> AllParts() {
    return {Sequence::BlueButton, Sequence::GreenButton, Sequence::OrangeButton,
            Sequence::RedButton,  Sequence::GreenCable,  Sequence::RedCable,
            Sequence::VioletCable};
}

TEST_F(Bomb, DrawsDistinctPartsFromThePoolInVaryingOrder) {
    Make(AllParts());
    std::set<std::vector<Sequence>> orders;
    for (int game = 0; game < 8; ++game) {
        // Switching off and on again draws a new sequence, as a new game would.
        controller->SetEnabled(false);
        controller->SetEnabled(true);
        std::vector<Sequence> drawn = Remaining();
        ASSERT_EQ(drawn.size(), 5u);
        // A set drops duplicates, so a size of five means five different parts.
        EXPECT_EQ(std::set<Sequence>(drawn.begin(), drawn.end()).size(), 5u) << "no part twice";
        EXPECT_EQ(shown.back(), drawn.front()) << "the first step is shown";
        orders.insert(drawn);
    }
    // Asks for at least five different orders out of eight, which leaves room for a few chance
    // repeats.
    EXPECT_GT(orders.size(), 4u) << "the order is drawn anew each game";
    // Nine draws of five steps: one when Make activated the holder and eight in the loop.
    EXPECT_EQ(created, std::vector<int>(9, 5));
}

TEST_F(Bomb, ASmallerPoolGivesTheWholePoolAndAnEmptyOneNothingToJudge) {
    Make({Sequence::RedCable, Sequence::BlueButton, Sequence::GreenCable});
    const std::vector<Sequence> drawn = Remaining();
    // Compared as sets because the order is random; three parts come out although five were asked
    // for.
    EXPECT_EQ(std::set<Sequence>(drawn.begin(), drawn.end()),
              (std::set<Sequence>{Sequence::RedCable, Sequence::BlueButton, Sequence::GreenCable}));

    for (int qty : {0, 5}) {
        created.clear();
        shown.clear();
        if (qty == 0) {
            controller->sequencesQty = 0;
        } else {
            controller->bombSequenceSteps.clear();
        }
        controller->UpdateBombSequenceSteps();
        // An empty draw is still announced, with a count of 0, but no step is shown.
        EXPECT_EQ(created, std::vector<int>{0});
        EXPECT_TRUE(shown.empty());
        // Arming comes before the input, so the input is ignored for lack of steps and not because
        // the flag is off.
        controller->SetActive(true);
        EXPECT_FALSE(controller->FlashTween().IsActive()) << "nothing to hint";
        Input(Sequence::RedCable);
        EXPECT_EQ(right + defused + exploded, 0) << "nothing to judge";
    }
}

TEST_F(Bomb, RightInputsInOrderDefuseAndTheFlagIsClearedFirst) {
    Make(AllParts(), 3);
    const std::vector<Sequence> order = Remaining();
    Input(order[0]);
    EXPECT_EQ(right, 0) << "inputs before arming are ignored";
    controller->SetActive(true);
    for (Sequence s : order)
        Input(s);
    EXPECT_EQ(right, 3);
    EXPECT_EQ(defused, 1);
    EXPECT_EQ(exploded, 0);
    EXPECT_FALSE(activeSeenAtOutcome);
    EXPECT_FALSE(controller->Active());
    // The first entry comes from the draw and the other two from right inputs. The third right
    // input defuses the bomb and shows nothing more.
    EXPECT_EQ(shown, order) << "each next step is shown after the one before is done";
    Input(order[0]);
    EXPECT_EQ(exploded + defused, 1) << "inputs after the outcome are ignored";
}

TEST_F(Bomb, AWrongInputExplodesEvenOnTheLastStepAndALaterOneIsIgnored) {
    Make(AllParts(), 3);
    const std::vector<Sequence> order = Remaining();
    controller->SetActive(true);
    Input(order[0]);
    Input(order[1]);
    // The parts are distinct, so the first one cannot be right when the third is expected.
    Input(order[0]);  // wrong on the last step
    EXPECT_EQ(exploded, 1);
    EXPECT_EQ(defused, 0);
    EXPECT_FALSE(activeSeenAtOutcome);
    Input(order[2]);
    EXPECT_EQ(defused, 0);
    // The two right inputs stay counted; neither the wrong one nor the late one adds to them.
    EXPECT_EQ(right, 2);
}

TEST_F(Bomb, AListenerThatRearmsAtTheOutcomeStaysArmed) {
    Make(AllParts(), 1);
    // Draws and arms again from inside the outcome event. This holds only if the controller clears
    // its flag before raising the event; clearing it afterwards would undo the new arming.
    controller->OnBombExplode.Add([this] {
        controller->UpdateBombSequenceSteps();
        controller->SetActive(true);
    });
    controller->SetActive(true);
    // Any kind other than the drawn one is wrong, so blue stands in when the draw happens to be
    // red.
    const Sequence wrong =
        Remaining().front() == Sequence::RedButton ? Sequence::BlueButton : Sequence::RedButton;
    Input(wrong);
    EXPECT_EQ(exploded, 1);
    EXPECT_TRUE(controller->Active());
    // Judged against the step drawn inside the listener, which shows that the new game can be
    // played to its end.
    Input(Remaining().front());
    EXPECT_EQ(defused, 1);
}

TEST_F(Bomb, TheHintTurnsTheBombAndFlashesTheOutlineFromItsRestingWidth) {
    Make(AllParts(), 2);
    controller->hintingWidth = 0.2f;
    const BombSequenceStep first = controller->BombSequenceSteps().front();
    SceneObject& part = *first.transform.Get();
    controller->SetActive(true);
    world.StepFrames(60, kFrame);  // half of the two-second flash: the curve's peak
    EXPECT_NEAR(Width(part), 0.2f, 0.01f);
    EXPECT_NEAR(bomb.transform().localEulerAngles().y, first.rotation.y, 0.5f);
    EXPECT_FLOAT_EQ(outline.GetFloat("_OutlineWidth"), 0.01f) << "the shared material is untouched";

    // 80 frames in all, about 1.3 of the flash's two seconds: past the peak but still clearly
    // wide.
    world.StepFrames(20, kFrame);
    ASSERT_GT(Width(part), 0.05f);
    controller->SetActive(true);  // again, mid-flash
    // Taking the current width as the resting one here would leave the outline thicker after every
    // restart.
    EXPECT_FLOAT_EQ(Width(part), 0.01f) << "the hint starts again from the resting width";
    EXPECT_TRUE(controller->FlashTween().IsActive());
    // 130 frames are a little over two seconds, enough for the restarted flash to finish.
    world.StepFrames(130, kFrame);
    EXPECT_NEAR(Width(part), 0.01f, 1e-4f) << "one flash rises and falls back";
    EXPECT_FALSE(controller->FlashTween().IsActive());
}

TEST_F(Bomb, HintTweensEndWithTheBomb) {
    Make(AllParts(), 2);
    controller->SetActive(true);
    world.StepFrames(10, kFrame);
    world.Destroy(controller->gameObject());
    // The parts are children of the bomb, so they go with it.
    world.Destroy(bomb);
    world.StepFrames(150, kFrame);  // would write into the gone parts and bomb
    EXPECT_EQ(world.Service<tween::TweenRunner>().ActiveCount(), 0u);
}

TEST_F(Bomb, ReEnablingAfterAnOutcomeDrawsAgainAndWaitsToBeArmed) {
    Make(AllParts(), 4);
    controller->SetActive(true);
    Input(Remaining().front());
    // Four distinct steps were drawn and the second is due, so the last one is wrong.
    Input(Remaining().back());  // wrong
    ASSERT_EQ(exploded, 1);
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    EXPECT_EQ(Remaining().size(), 4u);
    // Enabling draws a sequence but does not arm it; that takes a separate SetActive(true).
    EXPECT_FALSE(controller->Active());
    Input(Remaining().front());
    EXPECT_EQ(right, 1) << "ignored until armed again";
    controller->SetActive(true);
    Input(Remaining().front());
    // The fixture's counter runs on across games: one right input before the explosion and one
    // after.
    EXPECT_EQ(right, 2);
}

// ---- the row of step pictures ----

struct StepRow : ::testing::Test {
    World world{engine::WorldDesc{.consoleLog = false}};
    // Held by pointer so that each sprite keeps its address when the vector grows; the row and the
    // tests refer to them by raw pointer.
    std::vector<std::unique_ptr<ui::Sprite>> sprites;
    BombSequenceUIController& row =
        world.CreateUIObject("Row").AddComponent<BombSequenceUIController>();
    std::vector<SceneObject*> slots;
    std::vector<ui::Image*> images;

    StepRow() {
        world.Service<tween::TweenRunner>().Init();
        row.hiddenStepSprite = engine::Ref<ui::Sprite>(Sprite());
        row.completedStepSprite = engine::Ref<ui::Sprite>(Sprite());
        row.completedColor = Color{0, 1, 0, 1};
        for (int i = 0; i < 4; ++i) {
            // The picture sits two levels below its slot, and the row is expected to switch the
            // slot, not the picture or its frame.
            SceneObject& slot = world.CreateUIObject("Slot", &row.gameObject());
            SceneObject& frame = world.CreateUIObject("Frame", &slot);
            ui::Image& image = world.CreateUIObject("Picture", &frame).AddComponent<ui::Image>();
            slots.push_back(&slot);
            images.push_back(&image);
            row.sequenceImages.emplace_back(&image);
        }
    }
    ui::Sprite* Sprite() {
        // Makes a new sprite on each call, so comparing pointers tells the hidden, completed and
        // step sprites apart.
        sprites.push_back(std::make_unique<ui::Sprite>(ui::SpriteDesc{}));
        return sprites.back().get();
    }
};

TEST_F(StepRow, ShowsOneSlotPerStepAndMarksStepsInTurn) {
    ui::Sprite* other = Sprite();
    // Gives the last picture a leftover sprite and colour, to show that SetSequence resets even a
    // slot it hides.
    images[3]->sprite = engine::Ref<ui::Sprite>(other);
    images[3]->color = Color::Red();
    row.SetSequence(3);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(slots[i]->activeSelf(), i < 3) << i;
        EXPECT_EQ(images[i]->sprite.Get(), row.hiddenStepSprite.Get()) << i;
        EXPECT_EQ(images[i]->color, Color::White()) << i;
    }

    BombSequenceStep step;
    step.sprite = engine::Ref<ui::Sprite>(Sprite());
    step.color = Color::Blue();
    row.OnCurrentStepChanged(step);
    EXPECT_EQ(images[0]->sprite.Get(), step.sprite.Get());
    EXPECT_EQ(images[0]->color, Color::Blue());
    // Marks the current picture as done and moves the index on, so the next step is shown in the
    // next picture.
    row.OnCurrentStepCompleted();
    EXPECT_EQ(images[0]->sprite.Get(), row.completedStepSprite.Get());
    EXPECT_EQ(images[0]->color, row.completedColor);
    EXPECT_EQ(row.CurrentStepIndex(), 1);
    world.StepFrames(3, kFrame);
    EXPECT_NE(images[0]->transform().localScale(), Vec3::One()) << "the done picture punches";
    world.StepFrames(60, kFrame);
    // Compared exactly: the punch has to end on the original scale, or small errors would add up
    // over repeated punches.
    EXPECT_EQ(images[0]->transform().localScale(), Vec3::One());

    // Past the last picture nothing is touched and the index stays bounded.
    for (int i = 0; i < 6; ++i) {
        row.OnCurrentStepChanged(step);
        row.OnCurrentStepCompleted();
    }
    // The index was 1 before the six rounds and stops at 4, the number of pictures, although the
    // sequence has three steps.
    EXPECT_EQ(row.CurrentStepIndex(), 4);

    // The new hidden sprite is stored, but the false keeps it off the pictures. Colours and the
    // index are reset all the same.
    row.SetSequence(2, other, false);
    EXPECT_EQ(row.hiddenStepSprite.Get(), other);
    EXPECT_EQ(images[1]->sprite.Get(), row.completedStepSprite.Get())
        << "without the hidden sprite a picture keeps its own";
    EXPECT_EQ(images[1]->color, Color::White());
    EXPECT_EQ(row.CurrentStepIndex(), 0);
}

TEST_F(StepRow, PunchesEndWithTheRow) {
    row.SetSequence(4);
    // Starts a punch on the first picture, which is still under way when the row is destroyed.
    row.OnCurrentStepCompleted();
    world.Destroy(row.gameObject());
    world.StepFrames(40, kFrame);
    EXPECT_EQ(world.Service<tween::TweenRunner>().ActiveCount(), 0u);
}

}  // namespace
}  // namespace breakroom::game
