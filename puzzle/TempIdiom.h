#pragma once
// Records of the idiom table (resource "idioms"): a JSON object {"idioms": [entry...]}
// whose entries carry "pron", "word", "source" and "expl", and "gloss" where the
// explanation is the team's Chinese text, and "trad" where the dictionary gives the
// idiom's traditional form (tables made before it have none). An entry's id is its
// 0-based position in the array.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"

struct TempIdiom {
    std::string pron;    // one syllable per character, separated by single spaces
    std::string word;    // the idiom text (UTF-8), at most 10 characters
    std::string source;  // where the idiom comes from
    std::string expl;    // its explanation
    // The dictionary's English gloss, kept beside a Chinese explanation as a help for
    // learners; empty when `expl` is that gloss itself.
    std::string gloss;
    // The idiom in traditional characters, character for character with `word`; empty
    // when the table has none (the shown form is then converted from `word`).
    std::string trad{};

    // The longest texts the explanation window is laid out for, in characters
    // (code points). The content build holds the table to them.
    static constexpr size_t kMaxExplChars = 60;
    static constexpr size_t kMaxSourceChars = 30;
    static constexpr size_t kMaxGlossChars = 160;
};
ENGINE_JSON_RECORD(TempIdiom, pron, word, source, expl, gloss, trad)

struct TempIdioms {
    std::vector<TempIdiom> idioms;
};
ENGINE_JSON_RECORD(TempIdioms, idioms)

// The same entry with an explicit id. Nothing in play reads these (play uses
// TempIdiom and positional ids); kept for tools that want self-describing records.
struct IdiomData {
    int id = 0;
    std::string pron;
    std::string word;
    std::string source;
    std::string expl;

    IdiomData() = default;
    IdiomData(std::string word_, std::string expl_, std::string pron_)
        : pron(std::move(pron_)), word(std::move(word_)), expl(std::move(expl_)) {}
};
ENGINE_JSON_RECORD(IdiomData, id, pron, word, source, expl)

struct Idioms {
    std::vector<IdiomData> idioms;
    // Sets each entry's id to its array position.
    void Init() {
        for (size_t i = 0; i < idioms.size(); ++i) idioms[i].id = static_cast<int>(i);
    }
};
ENGINE_JSON_RECORD(Idioms, idioms)
