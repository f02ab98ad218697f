#pragma once
// Storage and parsing of the design tables, one table per record type, records by
// id. The text format: a header line (skipped), then one record per line with cells
// separated by "," (no quoting); reading stops at the end, at the first empty line
// or at the first line whose trimmed length is below 2. Cells convert by the
// field's type:
//   int          empty -> -1, else a decimal integer
//   float        empty -> -1; "35%" -> 0.35; else a finite decimal number
//   int array    pieces split on "#", a piece that is not an integer -> 0 ("" -> [0])
//   string       the cell text unchanged
// A cell that does not convert, a line short of a field's column, or a repeated id
// fails the whole table (logged); it is then not stored.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "puzzle/TemplateObject.h"

class TemplateService {
public:
    static TemplateService& Instance();

    // Record type -> id -> record.
    std::unordered_map<std::type_index, std::map<int, std::unique_ptr<TemplateObject>>> _tables;

    // "FameObject" -> "Fame"; "A.B.LuckPlateObject" -> "LuckPlate".
    static std::string TableName(std::string_view fullName);

    // Parses a table for T unless one is loaded already (a table loads at most once).
    // Returns whether a table for T is loaded afterwards.
    template <class T>
    bool Parse(std::string_view bytes);

    // The record with that id, or null (logged) when the table is not loaded or has
    // no such id. The record is owned by the service.
    template <class T>
    const T* Get(int id) const;

    // A new map of all records of T, or nothing (logged) when the table is not loaded.
    template <class T>
    std::optional<std::map<int, T>> GetAll() const;

    template <class T>
    bool IsLoaded() const {
        return _tables.count(std::type_index(typeid(T))) != 0;
    }

    // Drops every table (tests, reloading content).
    void Clear() { _tables.clear(); }

    // Cell conversions; false when the text does not convert.
    static bool ParseIntCell(std::string_view cell, int& out);
    static bool ParseFloatCell(std::string_view cell, float& out);
    static std::vector<int> ParseIntArrayCell(std::string_view cell);

    // Splits a table's text into record lines (header skipped, stop rules applied).
    static std::vector<std::string_view> RecordLines(std::string_view text);
    static std::vector<std::string_view> SplitCells(std::string_view line);

private:
    template <class T>
    static bool ParseTableRow(const std::vector<std::string_view>& cells, T& record,
                              std::string& error);
};

template <class T>
bool TemplateService::ParseTableRow(const std::vector<std::string_view>& cells, T& record,
                                    std::string& error) {
    for (const auto& field : T::Fields()) {
        const int col = field.column.col;
        if (col < 0 || static_cast<size_t>(col) >= cells.size()) {
            error = "no cell in column " + std::to_string(col) + " for field " + field.name;
            return false;
        }
        const std::string_view cell = cells[static_cast<size_t>(col)];
        bool ok = true;
        std::visit(
            [&](auto member) {
                using V = std::remove_reference_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<V, int>) {
                    ok = ParseIntCell(cell, record.*member);
                } else if constexpr (std::is_same_v<V, float>) {
                    ok = ParseFloatCell(cell, record.*member);
                } else if constexpr (std::is_same_v<V, std::vector<int>>) {
                    record.*member = ParseIntArrayCell(cell);
                } else {
                    record.*member = std::string(cell);
                }
            },
            field.member);
        if (!ok) {
            error = "cell \"" + std::string(cell) + "\" of column " + std::to_string(col) + " (" +
                    field.name + ") is not a number";
            return false;
        }
    }
    record.PatchUp();
    return true;
}

template <class T>
bool TemplateService::Parse(std::string_view bytes) {
    const std::type_index key(typeid(T));
    if (_tables.count(key)) return true;
    std::map<int, std::unique_ptr<TemplateObject>> table;
    // Line numbers in messages count the header as line 1.
    int lineNo = 1;
    for (std::string_view line : RecordLines(bytes)) {
        ++lineNo;
        auto record = std::make_unique<T>();
        std::string error;
        if (!ParseTableRow(SplitCells(line), *record, error)) {
            engine::Log::Error("Table " + TableName(T::FullName) + " line " +
                               std::to_string(lineNo) + ": " + error + "; the table is not loaded");
            return false;
        }
        const int id = record->id;
        if (!table.emplace(id, std::move(record)).second) {
            engine::Log::Error("Table " + TableName(T::FullName) + " line " +
                               std::to_string(lineNo) + ": id " + std::to_string(id) +
                               " appears twice; the table is not loaded");
            return false;
        }
    }
    _tables.emplace(key, std::move(table));
    return true;
}

template <class T>
const T* TemplateService::Get(int id) const {
    auto it = _tables.find(std::type_index(typeid(T)));
    if (it == _tables.end()) {
        engine::Log::Error(std::string("The data is not loaded yet ==>  ") + T::FullName);
        return nullptr;
    }
    auto rec = it->second.find(id);
    if (rec == it->second.end()) {
        engine::Log::Error(std::string("No data of this section ==>  ") + T::FullName + "    " +
                           std::to_string(id));
        return nullptr;
    }
    return static_cast<const T*>(rec->second.get());
}

template <class T>
std::optional<std::map<int, T>> TemplateService::GetAll() const {
    auto it = _tables.find(std::type_index(typeid(T)));
    if (it == _tables.end()) {
        engine::Log::Error(std::string("The data is not loaded yet ==>  ") + T::FullName);
        return std::nullopt;
    }
    std::map<int, T> all;
    for (const auto& [id, rec] : it->second) all.emplace(id, *static_cast<const T*>(rec.get()));
    return all;
}
