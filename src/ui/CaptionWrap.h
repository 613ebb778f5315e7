#pragma once

#include <functional>
#include <string>

namespace df {

namespace ui {
class Text;
}  // namespace ui

// Line breaks for captions longer than their box: the text engine draws the lines it is given
// and never breaks them itself.
class CaptionWrap {
  public:
    // Width of one line, in the label's canvas units.
    using Measure = std::function<float(const std::string& line)>;

    // Breaks `text` at spaces so that no line is wider than `width`; a single word wider than
    // that keeps a line of its own. Breaks already in the text stay.
    static std::string Wrap(const std::string& text, float width, const Measure& measure);
    // `text` broken to fit `label`'s box, measured with the label's font and size.
    static std::string Fit(const ui::Text& label, const std::string& text);
};

}  // namespace df
