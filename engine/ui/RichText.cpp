/*
 * Turns tagged text into styled runs, then runs into measured lines. ParseRichText walks the bytes
 * once, keeping a stack of earlier styles and starting a new run whenever a tag changes the style.
 * LayoutText takes those runs, splits them into tokens and places them greedily, wrapping where
 * the width runs out. Both work on whole UTF-8 sequences when it matters, through the splitting
 * helpers here.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Utf8.h"
#include "engine/render/Fonts.h"

namespace engine {

namespace {

uint32_t Decode(std::string_view cp) {
    size_t i = 0;
    return NextCodePoint(cp, i);
}

// Characters between which a line may break without a space.
bool IsCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x3000 && cp <= 0x303F) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || cp >= 0x20000;
}

bool ParseHexColor(std::string_view s, Color& out) {
    // Seven characters are #RRGGBB and nine add alpha, which otherwise stays 255. "#FF8000" reads
    // as 255, 128, 0 and becomes 1, 0.502, 0 with alpha 1. out is written just on success.
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = s[1 + i * 2 + k];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) return false;
            byte = byte * 16 + static_cast<unsigned>(d);
        }
        v[i] = byte;
    }
    out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
}

bool ParseSize(std::string_view s, float& out) {
    if (s.empty() || s.size() > 8) return false;
    // strtof needs a terminated string, which a view does not promise. The end check below then
    // rejects trailing characters such as "12px".
    std::string t(s);
    char* end = nullptr;
    float v = std::strtof(t.c_str(), &end);
    // "nan", "inf" and sizes no screen shows are refused: layout would add their
    // widths up to infinity.
    if (end != t.c_str() + t.size() || !std::isfinite(v) || v <= 0 || v > kMaxRichTextSize)
        return false;
    out = v;
    return true;
}

}  // namespace

// The pieces are views into text, so the caller must keep that text alive and unchanged while
// using them.
std::vector<std::string_view> SplitUtf8(std::string_view text) {
    std::vector<std::string_view> out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8SequenceLength(text, i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

size_t Utf8Length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += Utf8SequenceLength(text, i)) ++count;
    return count;
}

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, Color baseColor,
                                   bool baseBold, bool richText) {
    // Each entry holds the whole style in force before its tag opened, so closing a tag is simply
    // restoring it.
    struct Style {
        enum Kind { Color_, Size, Bold } kind;
        float size;
        Color color;
        bool bold;
    };
    std::vector<Style> stack;
    TextRun current{"", baseSize, baseColor, baseBold};
    std::vector<TextRun> runs;
    auto flush = [&] {
        // Empty runs are dropped, so "<b></b>" yields nothing.
        if (!current.text.empty()) runs.push_back(current);
        current.text.clear();
    };
    auto restyle = [&](float size, Color color, bool bold) {
        // The text gathered so far must be flushed first, or it would take on the new style.
        flush();
        current.size = size;
        current.color = color;
        current.bold = bold;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            size_t close = text.find('>', i);
            // A '<' with no '>' after it is ordinary text.
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = false;
                if (tag == "b") {
                    stack.push_back({Style::Bold, current.size, current.color, current.bold});
                    restyle(current.size, current.color, true);
                    handled = true;
                } else if (tag.starts_with("color=")) {
                    Color c;
                    if (ParseHexColor(tag.substr(6), c)) {
                        stack.push_back({Style::Color_, current.size, current.color, current.bold});
                        restyle(current.size, c, current.bold);
                        handled = true;
                    }
                } else if (tag.starts_with("size=")) {
                    float s;
                    if (ParseSize(tag.substr(5), s)) {
                        stack.push_back({Style::Size, current.size, current.color, current.bold});
                        restyle(s, current.color, current.bold);
                        handled = true;
                    }
                } else if (tag == "/b" || tag == "/color" || tag == "/size") {
                    Style::Kind kind = tag == "/b"       ? Style::Bold
                                       : tag == "/color" ? Style::Color_
                                                         : Style::Size;
                    // Close the innermost open tag of this kind; everything opened
                    // inside it closes with it.
                    for (size_t k = stack.size(); k-- > 0;) {
                        if (stack[k].kind == kind) {
                            // In "<b>x<size=30>y</b>z", closing b restores the style saved before
                            // it and drops the size entry as well, so z is back to normal weight
                            // and base size.
                            Style saved = stack[k];
                            stack.resize(k);
                            restyle(saved.size, saved.color, saved.bold);
                            handled = true;
                            break;
                        }
                    }
                }
                // Unknown tags, bad values and closing tags with nothing to close stay unhandled,
                // so their characters appear in the text as written.
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        current.text.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, float maxWidth,
                                 float lineSpacing) {
    // Starts with one line, so even empty input returns a line with a height.
    std::vector<TextLine> lines(1);
    float lastSize = runs.empty() ? 0 : runs.front().size;
    auto lineOf = [&]() -> TextLine& { return lines.back(); };
    auto noteHeight = [&](float size) {
        // The tallest run on a line sets its height.
        lineOf().height = std::max(lineOf().height, Fonts::LineHeight(size) * lineSpacing);
    };
    auto newLine = [&] {
        // Trailing spaces do not count toward the width.
        TextLine& l = lineOf();
        // Walks back over the segments, because trailing spaces may span several styles. A segment
        // made up of spaces is removed and the one before it is checked next; the first with other
        // text ends the loop.
        while (!l.segments.empty()) {
            TextSegment& s = l.segments.back();
            size_t trimmed = s.text.find_last_not_of(' ');
            if (trimmed == s.text.size() - 1) break;
            std::string kept = trimmed == std::string::npos ? "" : s.text.substr(0, trimmed + 1);
            // Measures the kept text again and subtracts the difference, so the segment and line
            // widths shrink by the same amount.
            float removed =
                s.width - (kept.empty() ? 0 : Fonts::Measure(kept, s.size, s.bold).width);
            s.text = kept;
            s.width -= removed;
            l.width -= removed;
            if (!s.text.empty()) break;
            l.segments.pop_back();
        }
        // A line with no measured content takes its height from the current run's size.
        if (l.height <= 0) l.height = Fonts::LineHeight(lastSize) * lineSpacing;
        l.baseline = l.height * 0.8f;
        lines.emplace_back();
    };
    auto append = [&](const TextRun& run, std::string_view piece, float width) {
        TextLine& l = lineOf();
        // A space is dropped at the start of every line but the first, including a line that
        // follows an explicit line break.
        if (l.segments.empty() && piece == " " && lines.size() > 1 && l.width == 0) return;
        if (!l.segments.empty()) {
            TextSegment& last = l.segments.back();
            // Joins a piece to the previous segment when the style matches and that segment ends
            // at the line's current width, so a line in one style stays one segment.
            if (last.size == run.size && last.color == run.color && last.bold == run.bold &&
                last.x + last.width == l.width) {
                last.text += piece;
                last.width += width;
                l.width += width;
                noteHeight(run.size);
                return;
            }
        }
        l.segments.push_back({std::string(piece), run.size, run.color, run.bold, l.width, width});
        l.width += width;
        noteHeight(run.size);
    };

    // Tokens end where a run ends, so a word styled in two parts may wrap between them.
    for (const TextRun& run : runs) {
        lastSize = run.size;
        auto cps = SplitUtf8(run.text);
        size_t i = 0;
        while (i < cps.size()) {
            std::string_view cp = cps[i];
            if (cp == "\n") {
                noteHeight(run.size);
                newLine();
                ++i;
                continue;
            }
            // A token: one CJK character, one space, or a run of other characters.
            size_t j = i + 1;
            uint32_t code = Decode(cp);
            if (cp != " " && !IsCjk(code))
                while (j < cps.size() && cps[j] != " " && cps[j] != "\n" && !IsCjk(Decode(cps[j])))
                    ++j;
            // The pieces from i to j - 1 lie next to each other in run.text, so one view can cover
            // them all without copying.
            std::string_view token(
                cp.data(), static_cast<size_t>(cps[j - 1].data() + cps[j - 1].size() - cp.data()));
            float w = Fonts::Measure(token, run.size, run.bold).width;
            bool wrapping = maxWidth > 0;
            // With a limit of 100, a line at 80 and a word of 30, 110 is too wide, so the word
            // starts the next line. Requiring a width above 0 avoids leaving a blank line before a
            // word that is too wide anyway. The small tolerance absorbs rounding in the summed
            // widths.
            if (wrapping && lineOf().width + w > maxWidth + 1e-3f && lineOf().width > 0) {
                if (token == " ") {  // the space that broke the line disappears
                    newLine();
                    i = j;
                    continue;
                }
                newLine();
            }
            // A single character wider than the line cannot be split, so it is placed as it is.
            if (wrapping && w > maxWidth + 1e-3f && j - i > 1) {
                // A word wider than the line: place it character by character.
                for (size_t k = i; k < j; ++k) {
                    float cw = Fonts::Measure(cps[k], run.size, run.bold).width;
                    // Breaks again as often as needed, but puts at least one character on each
                    // line, so a very narrow limit still makes progress.
                    if (lineOf().width + cw > maxWidth + 1e-3f && lineOf().width > 0) newLine();
                    append(run, cps[k], cw);
                }
            } else {
                append(run, token, w);
            }
            i = j;
        }
    }
    // The last line does not pass through newLine, so its height and baseline are set here; its
    // trailing spaces stay in the width.
    TextLine& l = lineOf();
    if (l.height <= 0) l.height = Fonts::LineHeight(lastSize) * lineSpacing;
    l.baseline = l.height * 0.8f;
    return lines;
}

}  // namespace engine
