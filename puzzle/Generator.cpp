/*
 * Builds the word index on Awake and hands itself to a lazily made Board, which then serves the
 * character, word and preview calls. The index has to be built before a board is generated from
 * it, while the board itself may be requested before Start.
 */
#include "puzzle/Generator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"

void Generator::Awake() {
    PreProcess();
}

void Generator::Start() {
    EnsureBoard();
}

Board& Generator::EnsureBoard() {
    if (!board) board = std::make_unique<Board>(*this, engine::Random::Source());
    return *board;
}

bool Generator::PreProcess() {
    const auto text = engine::Resources::LoadText("idioms");
    if (!text) {
        // Empties the index so that a failed reload does not leave the words of an earlier one in
        // use.
        Clear();
        engine::Log::Error("Idiom table resource \"idioms\" is missing");
        return false;
    }
    return Build(*text);
}

// The returned reference is the board's own list, so a later generate on this board changes what
// the caller sees.
std::vector<std::shared_ptr<WordChar>>& Generator::GetCharList(int count, int levelId) {
    Board& b = EnsureBoard();
    b.generate(count, levelId);
    return b.charsList;
}

std::vector<Word*>& Generator::GetWords() {
    return EnsureBoard().words;
}

Word* Generator::RandomWord(int wordscount) {
    return WordIndex::RandomWord(wordscount, engine::Random::Source());
}

Word* Generator::GetPossibleWord(const PossibleWord& possibleWord) {
    return WordIndex::GetPossibleWord(possibleWord, engine::Random::Source());
}

void Generator::Generate() {
    // Walks a copy, so the loop stays valid if destroying a child alters the child list.
    for (engine::GameObject* child : std::vector<engine::GameObject*>(gameObject()->children()))
        world().Destroy(child);
    Board& b = EnsureBoard();
    b.generate();
    for (const auto& c : b.charsList) {
        engine::GameObject* cell = world().CreateGameObject(
            "Char_" + std::to_string(c->x) + "_" + std::to_string(c->y), gameObject());
        auto* text = cell->AddComponent<engine::Text>();
        text->text = ToUtf8(c->c);
        // Rows grow downward here, hence the negated y: a character at (2, 3) is placed at (120,
        // -180).
        cell->transform().sizeDelta = {56, 56};
        cell->transform().SetAnchoredPosition(
            {static_cast<float>(c->x) * 60.0f, static_cast<float>(-c->y) * 60.0f});
    }
}
