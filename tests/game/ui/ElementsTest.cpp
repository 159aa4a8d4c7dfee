// The popup's content elements filled from their settings: the button's label, icon, frame,
// colours, its enable delay and polling (each button its own), the picture and the texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/Constants.h"
#include "game/ui/FontManager.h"
#include "game/ui/UIAtlasController.h"
#include "game/ui/popup/PopupButton.h"
#include "game/ui/popup/PopupImage.h"
#include "game/ui/popup/PopupText.h"
#include "platform/ui/Shadow.h"
#include "tests/game/ui/PopupFixture.h"

namespace breakroom::game::testing {
namespace {

using platform::engine::Color;

// PopupFixture supplies the world and the popup. As a base class it is complete before the
// constructor body and the members below use them.
class ElementsTest : public ::testing::Test, protected PopupFixture {
protected:
    ElementsTest() {
        // Four pixels of four bytes each, hence 16 values. The sprite made from this texture is
        // the only one in the atlas, so a lookup by a name other than "play" finds no picture.
        auto& texture = world.resources.Emplace<platform::ui::Texture>(
            "play", 2, 2, std::vector<std::uint8_t>(16, 255));
        auto& sprite = world.resources.Emplace<platform::ui::Sprite>(
            "play", platform::ui::SpriteDesc{&texture});
        auto& atlas = world.resources.Emplace<platform::ui::SpriteAtlas>("UIAtlas");
        atlas.Add(sprite);
        world.CreateObject("Atlas").AddComponent<UIAtlasController>().uiAtlas = &atlas;
    }
    // The popup's three buttons, named alike; the popup advances their delays and polling.
    std::vector<PopupButton>& row = popup->buttons;

    static platform::ui::TextLabel& LabelOf(PopupButton& b) {
        return *b.button->gameObject().GetComponentInChildren<platform::ui::TextLabel>(true);
    }
    // Shown means all three: opaque, interactable and catching taps. This is the state of the
    // canvas group, which the enable delay controls; polling acts on the button's own interactable
    // flag instead.
    static bool Visible(PopupButton& b) {
        return b.canvasGroup->alpha == 1 && b.canvasGroup->interactable &&
               b.canvasGroup->blocksRaycasts;
    }
    // Counts 60 frames to the second. Adding 0.5 before the cut rounds to the nearest frame: 1.9 s
    // gives 114.5, cut to 114.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(ElementsTest, GreyedTextWithDelayIsAPlainGreyLabelThatWaitsTwoSeconds) {
    PopupButton& b = row[0];
    PopupButton::Settings s = PopupButton::Settings::GreyedTexWithDelay();
    s.text = "No thanks";
    s.useBorder = true;  // never with justText
    b.SetButtonDetails(s);
    EXPECT_EQ(LabelOf(b).text, "No thanks");
    EXPECT_EQ(LabelOf(b).color, (Color{0.5f, 0.5f, 0.5f, 1}));
    // The button's own image is fully transparent, which leaves only the grey label in sight.
    EXPECT_EQ(b.button->GetComponent<platform::ui::Image>()->color, (Color{0, 0, 0, 0}));
    EXPECT_FALSE(b.border->activeSelf());
    EXPECT_FALSE(Visible(b));
    EXPECT_FALSE(b.button->Press()) << "inert";
    // The two checks lie on either side of the 2 s delay: 114 frames make 1.9 s, and 12 more make
    // 2.1 s.
    Seconds(1.9f);
    EXPECT_FALSE(Visible(b));
    Seconds(0.2f);
    EXPECT_TRUE(Visible(b));
}

TEST_F(ElementsTest, AButtonsDelayIsItsOwnAndARefillEndsTheOldOne) {
    PopupButton::Settings slow = PopupButton::Settings::GreyedTexWithDelay();
    slow.text = "slow";
    // A copy that differs from slow only in its delay, 0.5 s instead of 2 s.
    PopupButton::Settings quick = slow;
    quick.enableDelay = 0.5f;
    row[0].SetButtonDetails(slow);
    row[1].SetButtonDetails(quick);  // same object name, its own delay
    Seconds(1.0f);
    EXPECT_FALSE(Visible(row[0]));
    EXPECT_TRUE(Visible(row[1]));
    // The old delay has 1 s left here. The new one of 0.5 s shows the button by 1.6 s, before the
    // old one could have done so at 2 s.
    row[0].SetButtonDetails(quick);  // within its delay: only the new one runs
    Seconds(0.6f);
    EXPECT_TRUE(Visible(row[0]));
    row[2].SetButtonDetails(slow);
    row[2].SetButtonDetails(PopupButton::Settings::DefaultOk());  // refilled without a delay
    EXPECT_TRUE(Visible(row[2]));
    // Outlasts the 2 s delay that the refill dropped, so a leftover of it would have had time to
    // act on the button.
    Seconds(2.5f);
    EXPECT_TRUE(Visible(row[2]));
}

TEST_F(ElementsTest, PollingDecidesTapsUntilTheButtonIsRefilledOrGone) {
    // The polling callback captures this by reference, so a change made here is seen at a later
    // poll, with no refill.
    bool ready = false;
    PopupButton& b = row[0];
    PopupButton::Settings s = PopupButton::Settings::YellowClaimButtonWithAd();
    s.action = [] {};
    s.UpdateInteractable = [&] { return ready; };
    b.SetButtonDetails(s);
    // Being visible and taking taps are separate: the group is fully shown while the button itself
    // refuses the press.
    EXPECT_TRUE(Visible(b));
    EXPECT_FALSE(b.button->interactable) << "polled at once";
    Frames(5);
    EXPECT_FALSE(b.button->Press());
    ready = true;
    Frames(2);
    EXPECT_TRUE(b.button->interactable);
    row[1].SetButtonDetails(PopupButton::Settings::DefaultOk());  // another button: no effect
    EXPECT_TRUE(b.IsPolling());
    b.SetButtonDetails(PopupButton::Settings::DefaultOk());
    EXPECT_FALSE(b.IsPolling()) << "a refill always ends the old polling";

    // Starts the polling again, so that one is running when the button's object is destroyed.
    b.SetButtonDetails(s);
    world.Destroy(b.button->gameObject());
    Frames(2);
    EXPECT_FALSE(b.IsPolling()) << "stops with its button";
}

TEST_F(ElementsTest, LabelIconSidesColourShadowAndTheTapOrder) {
    popup->Group()->interactable = true;  // as when the popup shows
    PopupButton& b = row[0];
    // Added before the button is filled, because SetButtonDetails tints the shadow along with the
    // button's colour.
    auto& shadow = b.button->gameObject().AddComponent<platform::ui::Shadow>();
    std::vector<std::string> taps;
    PopupButton::Settings s = PopupButton::Settings::GreenGet3XButtonWithAd();
    s.action = [&] { taps.push_back("action"); };
    // Both callbacks write to the same list, so its order shows that the action runs before the
    // sound.
    s.soundAction = [&] { taps.push_back("sound"); };
    s.spritePositionRight = true;
    b.SetButtonDetails(s);
    SceneObject& icon = b.image->gameObject();
    EXPECT_TRUE(icon.activeSelf());
    // On the right the icon becomes the last sibling, at childCount - 1; on the left it takes
    // index 0.
    EXPECT_EQ(icon.GetSiblingIndex(), icon.parent()->childCount() - 1) << "after the label";
    EXPECT_TRUE(b.shiny->enabled());
    EXPECT_EQ(b.button->GetComponent<platform::ui::Image>()->color, Constants::Colors::GreenButton);
    const Color g = Constants::Colors::GreenButton;
    EXPECT_NEAR(shadow.effectColor.g, g.g * 0.8f, 1e-6f) << "20 % towards black";
    EXPECT_NEAR(shadow.effectColor.b, g.b * 0.8f, 1e-6f);
    EXPECT_EQ(shadow.effectColor.a, 1);
    ASSERT_TRUE(b.button->Press());
    EXPECT_EQ(taps, (std::vector<std::string>{"action", "sound"}));

    s.spritePositionRight = false;
    // A name the atlas doesn't hold hides the icon, yet its side is still applied, as the index
    // below shows.
    s.spriteName = "not in the atlas";
    b.SetButtonDetails(s);
    EXPECT_EQ(icon.GetSiblingIndex(), 0);
    EXPECT_FALSE(icon.activeSelf());

    // A refill replaces the old settings whole, so the earlier action and label don't keep the
    // button on.
    b.SetButtonDetails(PopupButton::Settings::DisabledDefault());
    EXPECT_FALSE(b.button->gameObject().activeSelf()) << "no action and no text";
}

TEST_F(ElementsTest, PictureAndTextsFollowTheirSettings) {
    PopupImage& image = popup->popupImage;
    PopupImage::Settings s = PopupImage::Settings::GetDefaultCoinsRewards(1234567);
    s.spriteName = "play";
    image.SetData(s);
    // The picture's parent is the object that is switched on and off, not the picture itself.
    EXPECT_TRUE(image.image->gameObject().parent()->activeSelf());
    EXPECT_TRUE(image.background->enabled());
    EXPECT_EQ(image.imageBGLayoutElement->preferredWidth, 250);
    EXPECT_EQ(image.text.text->text, "1,234,567");

    s.useBackground = false;
    image.SetData(s);
    EXPECT_FALSE(image.background->enabled());
    EXPECT_EQ(image.imageBGLayoutElement->preferredWidth, 45) << "the picture's own size";
    EXPECT_EQ(image.imageBGLayoutElement->preferredHeight, 65);
    image.SetData(PopupImage::Settings::Default());  // no sprite
    EXPECT_FALSE(image.image->gameObject().parent()->activeSelf());

    PopupText& title = popup->titleText;
    PopupText::Settings t = PopupText::Settings::DefaultLeftCentered();
    t.text = "Hello";
    title.SetData(t);
    EXPECT_TRUE(title.text->gameObject().activeSelf());
    EXPECT_EQ(title.text->alignment, platform::ui::TextAlignment::MidlineLeft);
    // Having no text is told by the empty optional, and it switches the label's whole object off.
    t.text.reset();
    title.SetData(t);
    EXPECT_FALSE(title.text->gameObject().activeSelf());
}

TEST_F(ElementsTest, FontsAreFoundByTheNameOfTheirType) {
    auto loaded =
        platform::ui::Font::Load(std::string(BREAKROOM_CONTENT_DIR) + "/fonts/DejaVuSans.ttf");
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    // Both aliases come from one loaded file, so they differ in name, which is what the lookup
    // goes by.
    auto& regular = world.resources.Add((*loaded)->MakeAlias("OdudaRegular"));
    auto& bold = world.resources.Add((*loaded)->MakeAlias("OdudaBold"));
    EXPECT_EQ(FontManager::FontFor(FontType::OdudaBold), &bold) << "no manager: the resource";
    auto& fonts = world.CreateObject("Fonts").AddComponent<FontManager>();
    fonts.fonts = {&regular, &bold};
    EXPECT_EQ(fonts.GetFont(FontType::OdudaRegular), &regular);
    // GetFont searches the manager's own list; a type with no match there gives null, and so does
    // the cast value 7.
    EXPECT_EQ(fonts.GetFont(FontType::OdudaSemiBold), nullptr);
    EXPECT_EQ(fonts.GetFont(static_cast<FontType>(7)), nullptr);
    PopupText::Settings t = PopupText::Settings::Default();
    t.fontType = FontType::OdudaBold;
    t.text = "x";
    // The same lookup is used when a text is filled: fontType ends up as the very font object
    // listed in the manager.
    popup->titleText.SetData(t);
    EXPECT_EQ(popup->titleText.text->font.Get(), &bold);
}

}  // namespace
}  // namespace breakroom::game::testing
