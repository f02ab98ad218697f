#pragma once
// Writes a character stroke by stroke into a picture: the whole character shows first
// as a faint guide, then each stroke grows along its median like a brush (the stroke
// being written in red, finished ones in ink), timed by StrokeTimeline. The outlines
// are rasterised once per character; a frame only picks the pixels the brush has
// passed. While the picture shows, the character's text is hidden under it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "puzzle/StrokeTable.h"
#include "ui/windows/StrokeTimeline.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

class StrokeOrderView : public engine::Component {
public:
    static constexpr int kPixels = 192;  // the picture's width and height
    static constexpr engine::Color kGuide = engine::Color::FromRgb(0xC9B48F, 0.45f);
    static constexpr engine::Color kBrush = engine::Color::FromRgb(0xB8321F);
    static constexpr engine::Color kInk = engine::Color::FromRgb(0x3A2410);

    engine::RawImage* picture = nullptr;  // shown while writing and once written
    engine::Text* glyph = nullptr;        // the character's text, hidden meanwhile
    // Where the strokes come from; the content tree's table when left unset.
    std::shared_ptr<const StrokeTable> table;

    // Starts writing `character` from its first stroke (again, when it is being
    // written). False, changing nothing, when the table has no strokes for it.
    bool Play(char32_t character);
    // Takes the picture away and shows the text again.
    void Stop();

    bool playing() const { return playing_; }
    bool showing() const;
    float time() const { return time_; }
    const StrokeTimeline& timeline() const { return timeline_; }

    void Update() override;

private:
    // One stroke rasterised: its coverage and, per covered pixel, how far along the
    // median (box units) the brush is when it reaches that pixel, within `bounds`.
    struct StrokeMask {
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<std::uint8_t> coverage;
        std::vector<float> along;
        float length = 0;
    };

    static StrokeMask Rasterise(const CharacterStroke& stroke);
    void Paint();

    std::vector<StrokeMask> masks_;
    std::vector<std::uint8_t> settled_;  // the guide and the finished strokes
    bool painted_ = false;               // the picture shows the state below
    size_t paintedFinished_ = 0;
    float paintedProgress_ = 0;
    StrokeTimeline timeline_;
    float time_ = 0;
    bool playing_ = false;
};
