/*
 * Keeps the solved idioms as an ordered list plus a set of their words for the duplicate test, and
 * mirrors the list to the object storage. Awake loads the stored record. Loaded and new entries
 * both pass through Accept, which keeps the list and the set in step. Add then saves the whole
 * list again, unless the run is memory-only.
 */
#include "game/IdiomNotebook.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

std::string IdiomNotebook::LiveDataPath::Path() const {
    return engine::Application::PersistentDataPath();
}

void IdiomNotebook::Awake() {
    instance_ = this;
    Load();
}

void IdiomNotebook::OnDestroy() {
    // Another notebook may have taken instance_ since; its registration must survive this one's
    // end.
    if (instance_ == this) instance_ = nullptr;
}

MorvikGames::ObjectStorage& IdiomNotebook::Store() {
    return storage ? *storage : ownStore_;
}

void IdiomNotebook::Load() {
    entries_.clear();
    words_.clear();
    MorvikGames::ObjectStorage& store = Store();
    memoryOnly_ = store.EncryptData && !MorvikGames::ObjectStorage::HasPassPhrase();
    if (memoryOnly_) {
        // Without the cipher a good record would read as damaged: leave it alone.
        engine::Log::Warning(
            "IdiomNotebook: the object storage has no pass phrase; the notebook is not read "
            "and is kept for this run only");
        return;
    }
    std::optional<NotebookRecord> record;
    try {
        record = store.Load<NotebookRecord>(kKey);
        // Moving the unreadable record off kKey keeps the next Save from overwriting it.
        if (!record && store.Rename(kKey, kDamagedKey))
            engine::Log::Error(
                "IdiomNotebook: the stored notebook cannot be read; kept aside as \"" +
                std::string(kDamagedKey) + "\", the notebook starts empty");
    } catch (const std::filesystem::filesystem_error& e) {
        engine::Log::Error(std::string("IdiomNotebook: cannot reach the stored notebook: ") +
                           e.what());
    }
    if (!record) return;
    size_t dropped = 0;
    // Entries dropped here stay in the stored record until the next Save rewrites it.
    for (NotebookEntry& entry : record->entries)
        if (!Accept(std::move(entry))) ++dropped;
    if (dropped > 0)
        engine::Log::Warning("IdiomNotebook: dropped " + std::to_string(dropped) +
                             " stored entries without a word, id or level, or repeated");
}

bool IdiomNotebook::Accept(NotebookEntry entry) {
    if (entry.id < 0 || entry.word.empty() || entry.level < NotebookEntry::kDailyBoard || Contains(entry.word)) return false;
    // The word is copied into the set first, because the move below leaves the entry's word
    // unusable.
    words_.insert(entry.word);
    entries_.push_back(std::move(entry));
    return true;
}

bool IdiomNotebook::Add(int id, const std::string& word, int level) {
    // True means the entry was accepted in memory; a failed write does not change the answer.
    if (!Accept({id, word, level})) return false;
    Save();
    return true;
}

void IdiomNotebook::Save() {
    if (memoryOnly_) return;
    try {
        if (!Store().Save(kKey, NotebookRecord{entries_}))
            engine::Log::Error("IdiomNotebook: the notebook was not written");
    } catch (const std::filesystem::filesystem_error& e) {
        engine::Log::Error(std::string("IdiomNotebook: cannot write the notebook: ") + e.what());
    }
}
