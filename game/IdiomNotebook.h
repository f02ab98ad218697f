#pragma once
// The idiom notebook (成语本): every idiom the player has solved, once, with the level it
// was first solved in, in the order solved. Kept as one record "IdiomNotebook" in the
// object storage and written on every new entry, so it survives a restart or a kill.
//
// A record that cannot be read (altered, cut short, of another shape) is logged and
// moved aside to "IdiomNotebook.damaged", and the notebook starts empty; nothing else
// the player has stored is touched. Entries that make no sense (no word, no id, a
// level below 0 (0 is the daily board), a second copy of a word) are dropped with a log line.
//
// One per scene, made by the scene assembly; Instance() is the live one or null.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "support/DataPath.h"
#include "support/ObjectStorage.h"

struct NotebookEntry {
    int id = -1;       // the idiom's id in the idiom table it was solved with
    std::string word;  // its text, to find it again should the table's ids move
    int level = 0;     // the level (as shown to the player) it was first solved in
    // `level` of an idiom first solved on the daily board, which is no level.
    static constexpr int kDailyBoard = 0;
};
ENGINE_JSON_RECORD(NotebookEntry, id, word, level)

struct NotebookRecord {
    std::vector<NotebookEntry> entries;
};
ENGINE_JSON_RECORD(NotebookRecord, entries)

class IdiomNotebook : public engine::Component {
public:
    static constexpr const char* kKey = "IdiomNotebook";
    static constexpr const char* kDamagedKey = "IdiomNotebook.damaged";

    static IdiomNotebook* Instance() { return instance_; }

    // Where the record lives; null: the object storage under the engine's persistent
    // data directory (read at each access, so a data folder set at start is followed).
    MorvikGames::ObjectStorage* storage = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Reads the stored record, replacing what is in memory.
    void Load();
    // Adds a solved idiom; false (nothing written) when the word is in already or the
    // entry makes no sense. A failed write is logged; the entry stays for this run.
    bool Add(int id, const std::string& word, int level);

    const std::vector<NotebookEntry>& Entries() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    bool Contains(const std::string& word) const { return words_.count(word) != 0; }

private:
    class LiveDataPath : public MorvikGames::DataPath {
    public:
        std::string Path() const override;
    };

    MorvikGames::ObjectStorage& Store();
    void Save();
    bool Accept(NotebookEntry entry);

    static inline IdiomNotebook* instance_ = nullptr;
    LiveDataPath livePath_;
    MorvikGames::ObjectStorage ownStore_{MorvikGames::ObjectStorage::DefaultDirName, &livePath_};
    std::vector<NotebookEntry> entries_;
    std::unordered_set<std::string> words_;
    bool memoryOnly_ = false;  // no cipher: neither read nor written
};
