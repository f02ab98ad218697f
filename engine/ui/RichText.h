#pragma once
// Rich-text parsing and line layout for Text.
//
// Tags: <color=#RRGGBB> (or #RRGGBBAA), <size=N> (N above 0, at most
// kMaxRichTextSize), <b>, each closed by </color>, </size>, </b>; they nest. A tag that
// is malformed or not one of these stays as literal text; a closing tag with no
// matching opening is literal too; tags left open run to the end of the string.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

inline constexpr float kMaxRichTextSize = 1024;

struct TextRun {
    std::string text;  // UTF-8
    float size = 0;
    Color color;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, Color baseColor,
                                   bool baseBold, bool richText = true);

// One piece of a laid-out line: a run's text that fits on it.
struct TextSegment {
    std::string text;
    float size = 0;
    Color color;
    bool bold = false;
    float x = 0;  // left edge, relative to the line's left edge
    float width = 0;
};

struct TextLine {
    std::vector<TextSegment> segments;
    float width = 0;
    float height = 0;    // tallest run's line height
    float baseline = 0;  // from the line's top (tallest run's ascent ~ height)
};

// Breaks runs into lines no wider than `maxWidth` (<= 0: no wrapping). Breaks at
// '\n', after spaces, and between any two CJK characters; a word longer than the
// width is split by character. Leading spaces of wrapped lines are dropped.
std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, float maxWidth,
                                 float lineSpacing = 1);

// Splits UTF-8 into code points' byte ranges (invalid bytes count as one each).
std::vector<std::string_view> SplitUtf8(std::string_view text);
size_t Utf8Length(std::string_view text);

}  // namespace engine
