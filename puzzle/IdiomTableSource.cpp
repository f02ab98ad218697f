/*
 * Picks the idiom table to hand out: the running generator's while it has entries, otherwise one
 * parsed from the resource. The parsed table sits in a single static slot beside the content root
 * it came from, and a changed root leads to a new read on the next call.
 */
#include "puzzle/IdiomTableSource.h"

#include <filesystem>
#include <memory>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "puzzle/Generator.h"
#include "puzzle/IdiomManager.h"

namespace {

struct ReadTable {
    std::filesystem::path root;
    std::unique_ptr<IdiomTable> table;
};

ReadTable& Slot() {
    static ReadTable slot;
    return slot;
}

std::unique_ptr<IdiomTable> Read() {
    auto table = std::make_unique<IdiomTable>();
    const auto text = engine::Resources::LoadText("idioms");
    if (!text) {
        engine::Log::Error("IdiomTableSource: the idiom table resource \"idioms\" is missing");
        return table;
    }
    try {
        *table = IdiomTable::Parse(*text);
    } catch (const engine::JsonError& e) {
        engine::Log::Error(std::string("IdiomTableSource: the idiom table is unreadable: ") +
                           e.what());
    }
    return table;
}

}  // namespace

const IdiomTable& IdiomTableSource::Current() {
    if (const IdiomManager* play = IdiomManager::Instance;
        play && play->Generator && !play->Generator->idioms.idioms.empty())
        return play->Generator->idioms;
    ReadTable& slot = Slot();
    // A failed read fills the slot too, so a missing resource is logged once per root, not at each
    // lookup.
    if (!slot.table || slot.root != engine::Resources::Root()) {
        // This destroys the previous table, so references to it from earlier calls end here.
        slot.table = Read();
        slot.root = engine::Resources::Root();
    }
    return *slot.table;
}

void IdiomTableSource::Reset() {
    Slot() = ReadTable{};
}
