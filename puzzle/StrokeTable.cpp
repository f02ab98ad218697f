/*
 * Packs stroke data into a compact byte form and reads it back. Encode writes an index and
 * delta-coded records; Decode checks the index and keeps the bytes, and Find unpacks a character's
 * record on first request and remembers the outcome. Writer and reader mirror each other step by
 * step, so a change to the order or coding in one needs the same change in the other. Shared keeps
 * one table for the current content root.
 */
#include "puzzle/StrokeTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

constexpr std::string_view kMagic = "STK1";

// Lowest byte first on any platform, matching Reader::U32: 0x1234 is written as 34 12 00 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Seven bits per byte, lowest group first, with the top bit set while more follow: 300 becomes AC
// 02.
void PutVarint(std::string& out, std::uint32_t v) {
    while (v >= 0x80) {
        out += static_cast<char>((v & 0x7F) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

void PutSigned(std::string& out, int v) {
    // Moves the sign into the lowest bit so that small negative steps stay short: -1 becomes 1, 1
    // becomes 2 and -3 becomes 5. Steps from -64 to 63 fit one byte.
    PutVarint(out, (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31));
}

// Points as steps from the point before (the first from the last point written).
class PointWriter {
public:
    explicit PointWriter(std::string& out) : out_(out) {}
    void Put(engine::Vector2 p) {
        const int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
        // The step is taken between rounded positions, so rounding errors do not add up along a
        // stroke.
        PutSigned(out_, x - x_);
        PutSigned(out_, y - y_);
        x_ = x;
        y_ = y;
    }

private:
    std::string& out_;
    int x_ = 0, y_ = 0;
};

class Reader {
public:
    // The reader only views the bytes, so they must outlive it, and pos must not exceed their size
    // or the subtractions from size() would wrap.
    Reader(std::string_view bytes, size_t pos) : bytes_(bytes), pos_(pos) {}
    bool U32(std::uint32_t& v) {
        if (bytes_.size() - pos_ < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_++])) << (8 * i);
        return true;
    }
    bool Varint(std::uint32_t& v) {
        v = 0;
        // Shifts run 0, 7, 14, 21, 28, so a value that has not ended after five bytes is refused.
        for (int shift = 0; shift < 32; shift += 7) {
            if (pos_ >= bytes_.size()) return false;
            const auto b = static_cast<unsigned char>(bytes_[pos_++]);
            v |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool Signed(int& v) {
        std::uint32_t u = 0;
        if (!Varint(u)) return false;
        // Undoes PutSigned: for u = 5, 2 ^ -1 gives -3.
        v = static_cast<int>(u >> 1) ^ -static_cast<int>(u & 1);
        return true;
    }
    bool Point(engine::Vector2& p) {
        int dx = 0, dy = 0;
        if (!Signed(dx) || !Signed(dy)) return false;
        x_ += dx;
        y_ += dy;
        p = {static_cast<float>(x_), static_cast<float>(y_)};
        return true;
    }
    bool Byte(std::uint8_t& b) {
        if (pos_ >= bytes_.size()) return false;
        b = static_cast<std::uint8_t>(bytes_[pos_++]);
        return true;
    }
    // A count that cannot exceed what is left to read (a damaged count cannot make
    // the reader reserve gigabytes).
    bool Count(std::uint32_t& n) { return Varint(n) && n <= bytes_.size() - pos_ + 1; }

private:
    std::string_view bytes_;
    size_t pos_;
    int x_ = 0, y_ = 0;
};

using Op = engine::VectorPath::Op;

// The packed op codes; a closing op is implied at the end of every subpath.
std::uint8_t OpCode(Op op) {
    // These codes are the positions in DecodeRecord's kOps, so both must keep the same order.
    return op == Op::Move ? 0 : op == Op::Line ? 1 : op == Op::Quad ? 2 : 3;
}

void EncodeStroke(std::string& out, PointWriter& points, const CharacterStroke& stroke) {
    std::vector<Op> ops;
    // Closing ops are dropped here, and DecodeRecord puts one back at the end of each subpath.
    for (Op op : stroke.outline.ops)
        if (op != Op::Close) ops.push_back(op);
    PutVarint(out, static_cast<std::uint32_t>(ops.size()));
    // Four ops to a byte, the first in the lowest bits: move, line, line, quad packs to 0x94.
    // Unused bits of the last byte stay 0, and the op count tells the reader to ignore them.
    for (size_t i = 0; i < ops.size(); i += 4) {
        std::uint8_t packed = 0;
        for (size_t k = 0; k < 4 && i + k < ops.size(); ++k)
            packed = static_cast<std::uint8_t>(packed | (OpCode(ops[i + k]) << (2 * k)));
        out += static_cast<char>(packed);
    }
    // The same writer runs on through outline, median and the next stroke, so each list's first
    // step starts from the last point of the list before.
    for (const engine::Vector2& p : stroke.outline.points) points.Put(p);
    PutVarint(out, static_cast<std::uint32_t>(stroke.median.size()));
    for (const engine::Vector2& p : stroke.median) points.Put(p);
}

// Unpacks one character's record; if the bytes run out or a count is too large, the whole
// character is given up rather than returned in part.
std::optional<CharacterStrokes> DecodeRecord(std::string_view bytes, size_t offset) {
    Reader in(bytes, offset);
    CharacterStrokes out;
    std::uint32_t strokes = 0;
    if (!in.Count(strokes)) return std::nullopt;
    static constexpr Op kOps[] = {Op::Move, Op::Line, Op::Quad, Op::Cubic};
    for (std::uint32_t s = 0; s < strokes; ++s) {
        CharacterStroke stroke;
        std::uint32_t opCount = 0;
        if (!in.Count(opCount)) return std::nullopt;
        std::vector<Op> ops;
        for (std::uint32_t i = 0; i < opCount; i += 4) {
            std::uint8_t packed = 0;
            if (!in.Byte(packed)) return std::nullopt;
            for (std::uint32_t k = 0; k < 4 && i + k < opCount; ++k)
                ops.push_back(kOps[(packed >> (2 * k)) & 3]);
        }
        // An outline has to start with a move, as the loop below uses moves to find where subpaths
        // begin.
        if (!ops.empty() && ops.front() != Op::Move) return std::nullopt;
        for (size_t i = 0; i < ops.size(); ++i) {
            // A later move ends the subpath before it, so that one is closed first; the last
            // subpath is closed after the loop.
            if (ops[i] == Op::Move && i > 0) stroke.outline.Close();
            stroke.outline.ops.push_back(ops[i]);
            // The op decides how many points to read; the record holds no separate point count for
            // outlines.
            for (int k = 0; k < engine::VectorPath::PointsOf(ops[i]); ++k) {
                engine::Vector2 p;
                if (!in.Point(p)) return std::nullopt;
                stroke.outline.points.push_back(p);
            }
        }
        if (!ops.empty()) stroke.outline.Close();
        std::uint32_t medianCount = 0;
        if (!in.Count(medianCount)) return std::nullopt;
        for (std::uint32_t i = 0; i < medianCount; ++i) {
            engine::Vector2 p;
            if (!in.Point(p)) return std::nullopt;
            stroke.median.push_back(p);
        }
        out.strokes.push_back(std::move(stroke));
    }
    return out;
}

// The shared table and the content root it was read from.
struct SharedTable {
    std::shared_ptr<const StrokeTable> table;
    std::filesystem::path root;
};

SharedTable& SharedSlot() {
    static SharedTable shared;
    return shared;
}

}  // namespace

std::string StrokeTable::Encode(const std::map<char32_t, CharacterStrokes>& characters) {
    std::string records;
    std::vector<std::pair<char32_t, std::uint32_t>> index;
    // The map iterates in ascending code point order, which gives the sorted index that Decode
    // insists on.
    for (const auto& [character, strokes] : characters) {
        // Offsets count from the start of the records, not of the file, so they do not depend on
        // the index's size.
        index.emplace_back(character, static_cast<std::uint32_t>(records.size()));
        PutVarint(records, static_cast<std::uint32_t>(strokes.strokes.size()));
        // A new writer per character starts again from (0, 0), so a record can be decoded without
        // reading the ones before it.
        PointWriter points(records);
        for (const CharacterStroke& stroke : strokes.strokes) EncodeStroke(records, points, stroke);
    }
    std::string out(kMagic);
    PutU32(out, static_cast<std::uint32_t>(index.size()));
    for (const auto& [character, offset] : index) {
        PutU32(out, static_cast<std::uint32_t>(character));
        PutU32(out, offset);
    }
    return out + records;
}

std::optional<StrokeTable> StrokeTable::Decode(std::string bytes, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::optional<StrokeTable> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (bytes.compare(0, kMagic.size(), kMagic) != 0) return fail("not a stroke table");
    Reader in(bytes, kMagic.size());
    std::uint32_t count = 0;
    // U32 succeeds only if four bytes follow the magic, so the subtraction cannot wrap. A 40-byte
    // file has room for (40 - 8) / 8 = 4 index entries at most.
    if (!in.U32(count) || count > (bytes.size() - kMagic.size() - 4) / 8)
        return fail("the character count does not fit the file");
    StrokeTable table;
    // With two characters the records start at 4 + 4 + 16 = 24.
    table.recordsStart_ = kMagic.size() + 4 + static_cast<size_t>(count) * 8;
    table.index_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t character = 0, offset = 0;
        // These reads cannot run short, since the count was checked against the file's size.
        in.U32(character);
        in.U32(offset);
        if (offset >= bytes.size() - table.recordsStart_)
            return fail("a record lies outside the file");
        // Strictly rising, so duplicates are refused too; Has and Find search the index by halving
        // and depend on this order.
        if (!table.index_.empty() && table.index_.back().character >= character)
            return fail("the index is not sorted");
        table.index_.push_back({static_cast<char32_t>(character), offset});
    }
    // Moved only now, because the reader above still views this string.
    table.bytes_ = std::move(bytes);
    return table;
}

std::shared_ptr<const StrokeTable> StrokeTable::Shared() {
    SharedTable& slot = SharedSlot();
    if (slot.table && slot.root == engine::Resources::Root()) return slot.table;
    // Stays the reported reason when nothing could be loaded; Decode overwrites it when it rejects
    // the bytes.
    std::string error = "the file is missing";
    std::optional<StrokeTable> table;
    if (auto bytes = engine::Resources::LoadBytes(kResourcePath))
        table = Decode(std::string(bytes->begin(), bytes->end()), &error);
    if (!table) {
        engine::Log::Warning(std::string("StrokeTable: no stroke order (") + kResourcePath + ": " +
                             error + ")");
        table = StrokeTable{};
    }
    // The empty fallback is stored as well, so a failure is not retried until the root changes.
    // Holders of the previous table keep it alive through their own pointer.
    slot.table = std::make_shared<const StrokeTable>(std::move(*table));
    slot.root = engine::Resources::Root();
    return slot.table;
}

bool StrokeTable::Has(char32_t character) const {
    // Asks the index alone, so the answer is true even for a character whose record Find then
    // cannot decode. The 0 offset is a filler that the comparison ignores.
    return std::binary_search(
        index_.begin(), index_.end(), IndexEntry{character, 0},
        [](const IndexEntry& a, const IndexEntry& b) { return a.character < b.character; });
}

const CharacterStrokes* StrokeTable::Find(char32_t character) const {
    // An entry without a value records a failed decode, so a damaged record is neither read nor
    // logged again.
    if (auto it = decoded_.find(character); it != decoded_.end())
        return it->second ? &*it->second : nullptr;
    const auto at =
        std::lower_bound(index_.begin(), index_.end(), character,
                         [](const IndexEntry& e, char32_t c) { return e.character < c; });
    if (at == index_.end() || at->character != character) return nullptr;
    auto record = DecodeRecord(bytes_, recordsStart_ + at->offset);
    if (!record) {
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
        engine::Log::Warning(std::string("StrokeTable: the record of ") + name + " is damaged");
    }
    // A const call still writes decoded_, and without a lock, so a shared table must not be
    // searched from several threads at once. Map elements stay in place when the map grows, so
    // pointers returned earlier remain valid.
    auto& slot = decoded_[character];
    slot = std::move(record);
    return slot ? &*slot : nullptr;
}
