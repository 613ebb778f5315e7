#pragma once

#include <string>
#include <string_view>

#include "platform/core/ClassRegistry.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Graphic.h"

namespace df::ui {

// A label drawn in its rect. The font size is in canvas units at scale 1 and grows with the
// rect's scale. Labels let pointers through unless raycastTarget is set, so a caption never
// steals a tap from the button beneath it.
class Text : public Graphic {
  public:
    static constexpr int kDefaultFontSize = 24;

    std::string text;
    int fontSize = kDefaultFontSize;
    TextAlign alignment = TextAlign::UpperLeft;
    bool bold = false;

    Text() { raycastTarget = false; }

    void SetText(const std::string& value) { text = value; }
    // For text that types itself out a letter at a time.
    void Append(std::string_view more) { text.append(more); }

    void Draw(UIDrawList& list, const RectPlacement& placement, Color color) const override;

    static void Reflect(Reflector<Text>& r);
};

}  // namespace df::ui

DF_ENUM_NAMES(df::TextAlign, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
              MiddleRight, LowerLeft, LowerCenter, LowerRight);
