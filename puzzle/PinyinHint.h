#pragma once
// Pinyin on a long press: holding a blank shows the syllable of its missing character
// in a bubble above the cell for a moment. It costs nothing; every showing counts as
// one pinyin hint of the level in play, which the level end reports. The count lives
// only as long as the level: a level started again (the replay button, a restart of
// the game) is played from scratch and counts from zero.
//
// Main thread. The display time runs on unscaled game time, like the hold that opens
// it. The bubble hides early when its cell stops being a blank (solved, or the level
// is left).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class Grid;
class IdiomTable;

class PinyinHint : public engine::Component {
public:
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kBubbleWidth = 260;   // canvas units
    static constexpr float kBubbleHeight = 130;  // the tail included
    static constexpr float kFontSize = 52;

    // The idiom table the syllables come from (pron by idiom id); scene set-up.
    const IdiomTable* table = nullptr;
    float showSeconds = kShowSeconds;
    // Pinyin hints of the level in play.
    int levelHints = 0;

    // A level's blanks are ready: the count starts from zero, a bubble still up goes,
    // and each blank answers a hold with its syllable.
    void BeginLevel(const std::vector<Grid*>& blanks);
    // Shows the cell's syllable above it for showSeconds from now (again from the start
    // when it is already up) and counts a hint. False, with a warning and nothing
    // counted, when the table gives no syllable for the cell.
    bool Show(Grid& cell);
    void Hide();

    // The cell whose syllable is up, or null.
    const Grid* ShownCell() const;
    // The bubble's text (the syllable shown last).
    std::string ShownText() const;

    // The syllable of the cell's character: the pron syllable at the cell's place in
    // the first of its idioms that has one there. Empty when none has.
    static std::string SyllableOf(const Grid& cell, const IdiomTable& table);

    void Update() override;

private:
    void BuildBubble();
    void PlaceAbove(const Grid& cell);

    engine::Ref<engine::GameObject> bubble_;  // under the board, drawn over its cells
    engine::Ref<engine::Text> label_;
    engine::Ref<Grid> shownCell_;
    double hideAt_ = 0;  // unscaled game time
};
