/*
 * Turns a label into a single text command, or into none when it would be empty, fully transparent
 * or smaller than one unit.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/ui/UIDrawList.h"

namespace df::ui {

void Text::Draw(UIDrawList& list, const RectPlacement& placement, Color c) const {
    if (text.empty() || c.a <= 0) {
        return;
    }
    // Only the vertical scale counts, and its sign is dropped so that a flipped label keeps a
    // positive size: 24 at scale -0.5 gives 12.
    const int size =
        static_cast<int>(std::lround(static_cast<float>(fontSize) * std::fabs(placement.scale.y)));
    if (size < 1) {
        return;
    }
    list.AddText(text, placement.canvasRect(), size, c, alignment, bold);
}

void Text::Reflect(Reflector<Text>& r) {
    r.Base<Graphic>();
    r.Field("text", &Text::text);
    r.Field("fontSize", &Text::fontSize);
    r.Field("alignment", &Text::alignment);
    r.Field("bold", &Text::bold);
    r.Operation("SetText", &Text::SetText);
}

DF_REGISTER_COMPONENT(Text);

}  // namespace df::ui
