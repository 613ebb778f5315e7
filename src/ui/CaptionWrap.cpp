/*
 * Breaks text into lines that fit a given width by adding words greedily. Fit supplies the width
 * of the label's box and a way to measure, and Wrap does the breaking without knowing about fonts
 * or labels.
 */
#include "ui/CaptionWrap.h"

#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace df {
namespace {
// Without a renderer (no fonts to ask) a wide bold glyph is assumed for every letter, so the
// guess errs on the short side.
constexpr float kGuessedGlyphWidth = 0.65f;
}  // namespace

std::string CaptionWrap::Wrap(const std::string& text, float width, const Measure& measure) {
    std::string out;
    std::istringstream paragraphs(text);
    std::string paragraph;
    bool firstParagraph = true;
    while (std::getline(paragraphs, paragraph)) {
        if (!firstParagraph) {
            out += '\n';
        }
        firstParagraph = false;
        // Reading word by word turns each run of spaces into a single one. An empty paragraph
        // yields no words, so a blank line between paragraphs stays blank.
        std::istringstream words(paragraph);
        std::string word;
        std::string line;
        while (words >> word) {
            const std::string longer = line.empty() ? word : line + " " + word;
            // At one unit per letter and a width of 7, "one two three" keeps "one two" (7) and
            // moves "three" down, as 13 is too wide. An empty line takes any word, so no empty
            // line is put out before an overlong one.
            if (line.empty() || measure(longer) <= width) {
                line = longer;
            } else {
                out += line + '\n';
                line = word;
            }
        }
        out += line;
    }
    return out;
}

std::string CaptionWrap::Fit(const ui::Text& label, const std::string& text) {
    const auto* rect = label.GetComponent<ui::RectTransform>();
    if (!rect) {
        return text;
    }
    const float width = rect->rect().width;
    RenderSystem* render = RenderSystem::Get();
    const int size = label.fontSize;
    const bool bold = label.bold;
    return Wrap(text, width, [&](const std::string& line) {
        if (render) {
            return render->MeasureText(line, size, bold).x;
        }
        // Ten letters at size 20 count as 130 units.
        return static_cast<float>(line.size()) * static_cast<float>(size) * kGuessedGlyphWidth;
    });
}

}  // namespace df
