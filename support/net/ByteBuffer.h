#pragma once
// A growable in-memory byte stream with one position for reading and writing, used to
// build request and report bodies. Writing at the position overwrites and, past the
// end, extends the stream; lengths and positions are 64-bit signed.
#include <cstdint>
#include <span>
#include <vector>

namespace MorvikGames::Net {

class ByteBuffer {
public:
    // Empty stream with room for `maxSize` bytes before it has to grow.
    explicit ByteBuffer(int maxSize);

    // Writes `length` bytes of `data` at the position and advances past them.
    void Put(const std::uint8_t* data, std::int64_t length);
    void Put(std::span<const std::uint8_t> data);
    // Copies up to data.size() bytes from the position into the front of `data` and
    // advances by the number copied (returned); the rest of `data` keeps its content.
    std::int64_t Get(std::span<std::uint8_t> data);
    // Position back to the start; the length stays.
    void Flip();
    // Moves the unread tail to offset 0 and leaves the position at its end.
    void Compact();
    void Clear();
    std::int64_t Remaining() const { return Length() - position_; }
    bool HasRemaining() const { return Length() > position_; }
    std::int64_t Position() const { return position_; }
    std::int64_t Length() const { return static_cast<std::int64_t>(bytes_.size()); }
    // Counted from the start; a negative position is taken as 0. A later Put past the
    // end fills the gap with zero bytes.
    void SetPosition(std::int64_t position);
    // Two bytes, high byte first.
    void PutShort(std::int16_t value);

private:
    std::vector<std::uint8_t> bytes_;
    std::int64_t position_ = 0;
};

}  // namespace MorvikGames::Net
