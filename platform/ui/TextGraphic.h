#pragma once
// TextGraphic: what the two kinds of text label share: the text, its font, markup, line
// spacing, the laid-out lines and glyphs (see TextLayout.h) and the sizes it asks of layouts.
// The plain UI text (Text) and the rich text label (TextLabel) differ in their size, style and
// alignment fields.
//
// Without a font of its own a label lays out with the first font among the world's resources
// (and with placeholder metrics when there is none), so it always measures.

#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/TextLayout.h"

namespace breakroom::platform::ui {

class TextGraphic : public Graphic, public ILayoutElement {
public:
    // Editor-set fields.
    std::string text;
    engine::Ref<Font> font;
    bool richText = true;
    float lineSpacing = 1;

    // Sets the text and shows the label's object exactly when the text is not empty, as the
    // game's labels do wherever an empty text means "nothing to show".
    void SetTextOrHide(std::string value);

    // The text laid out in the label's rectangle now (cached until an input changes).
    const TextLayoutResult& Layout() const;
    // Width of the text on one line per line break; height of the lines at the current width.
    engine::Vec2 preferredSize() const;
    const Font* resolvedFont() const;

    float LayoutMinSize(int /*axis*/) const override { return 0; }
    float LayoutPreferredSize(int axis) const override;
    float LayoutFlexibleSize(int /*axis*/) const override { return -1; }

protected:
    // The layout settings for the current rectangle, from the kind's own fields.
    virtual TextLayoutSettings Settings() const = 0;
    // One quad per glyph (see UIMesh.h).
    void PopulateMesh(UIMesh& mesh) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Cache {
        bool valid = false;
        std::string text;
        TextLayoutSettings settings;
        TextLayoutResult result;
    };
    const TextLayoutResult& Cached(Cache& cache, const TextLayoutSettings& settings) const;

    mutable Cache _layout;
    mutable Cache _unwrapped;
    mutable engine::Ref<Font> _fallbackFont;
};

}  // namespace breakroom::platform::ui
