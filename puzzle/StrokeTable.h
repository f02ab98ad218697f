#pragma once
// Stroke order of the characters the idiom table uses, packed by the content build
// into one file ("Data/Strokes.bin"). Per character: its strokes in writing order, each
// an outline and a median (the brush's path through the stroke, first point where the
// brush lands), in a box of kBox units, y down.
//
// The packed form: "STK1", the character count (u32), then per character its code
// point and the offset of its record (u32 each, sorted by code point), then the
// records. A record holds the stroke count, and per stroke its outline ops (2 bits
// each: move, line, quad, cubic; every subpath closed), its outline points and its
// median points; counts are varints and points zig-zag varint steps from the point
// before, in whole units (most steps take one byte). Opening the file reads only the
// index: a character is decoded when it is first asked for.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/VectorPath.h"

struct CharacterStroke {
    engine::VectorPath outline;
    std::vector<engine::Vector2> median;
    bool operator==(const CharacterStroke&) const = default;
};

struct CharacterStrokes {
    std::vector<CharacterStroke> strokes;
    bool operator==(const CharacterStrokes&) const = default;
};

class StrokeTable {
public:
    static constexpr float kBox = 1024;
    static constexpr const char* kResourcePath = "Data/Strokes";

    // The packed bytes of `characters` (points rounded to whole units).
    static std::string Encode(const std::map<char32_t, CharacterStrokes>& characters);
    // Reads the index; nothing (and `error` says why) for bytes that are no stroke table.
    static std::optional<StrokeTable> Decode(std::string bytes, std::string* error = nullptr);

    // The table in the content tree, read once per content root and shared. An absent
    // or unreadable file gives an empty table (with one log line): the explanation
    // still works, only without stroke order.
    static std::shared_ptr<const StrokeTable> Shared();

    size_t size() const { return index_.size(); }
    bool Has(char32_t character) const;
    // The strokes of `character`, or null when the table has none (or its record is
    // damaged, which is logged once).
    const CharacterStrokes* Find(char32_t character) const;

private:
    struct IndexEntry {
        char32_t character;
        std::uint32_t offset;
    };
    std::string bytes_;
    std::vector<IndexEntry> index_;
    size_t recordsStart_ = 0;
    mutable std::unordered_map<char32_t, std::optional<CharacterStrokes>> decoded_;
};
