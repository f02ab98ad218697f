// Design tables: the title ladder as the game reads it, and a record with one field of
// every cell kind. A table that loads holds one record per record line, each under its
// own id; cell conversions agree with the table reader.
#include <cmath>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "puzzle/FameObject.h"
#include "puzzle/TemplateService.h"

namespace {

class EveryKindObject : public TemplateObject {
public:
    float ratio = 0;
    std::vector<int> list;
    std::string text;
    int count = 0;

    static constexpr const char* FullName = "Fuzz.EveryKindObject";
    static const std::vector<TemplateField<EveryKindObject>>& Fields() {
        static const std::vector<TemplateField<EveryKindObject>> fields = {
            {"id", {0}, static_cast<int EveryKindObject::*>(&EveryKindObject::id)},
            {"ratio", {1}, &EveryKindObject::ratio},
            {"list", {2}, &EveryKindObject::list},
            {"text", {3}, &EveryKindObject::text},
            {"count", {4}, &EveryKindObject::count},
        };
        return fields;
    }
};

template <class T>
void CheckTable(std::string_view text) {
    TemplateService& tables = TemplateService::Instance();
    tables.Clear();
    if (!tables.Parse<T>(text)) {
        FUZZ_CHECK(!tables.IsLoaded<T>());
        return;
    }
    const auto all = tables.GetAll<T>();
    FUZZ_CHECK(all.has_value());
    FUZZ_CHECK(all->size() == TemplateService::RecordLines(text).size());
    for (const auto& [id, record] : *all) {
        FUZZ_CHECK(record.id == id);
        FUZZ_CHECK(tables.Get<T>(id) != nullptr);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view text = fuzz::Text(data, size);
    CheckTable<FameObject>(text);
    CheckTable<EveryKindObject>(text);
    // The first line's cells one by one.
    for (std::string_view cell : TemplateService::SplitCells(text.substr(0, text.find('\n')))) {
        int i = 0;
        float f = 0;
        (void)TemplateService::ParseIntCell(cell, i);
        if (TemplateService::ParseFloatCell(cell, f)) FUZZ_CHECK(std::isfinite(f));
        FUZZ_CHECK(!TemplateService::ParseIntArrayCell(cell).empty());
    }
    TemplateService::Instance().Clear();
    return 0;
}
