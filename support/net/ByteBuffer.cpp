/*
 * Keeps the bytes in a vector whose size is the stream's length, with one shared position that Put
 * and Get both advance. Reading back what was just written therefore needs a Flip first.
 */
#include "support/net/ByteBuffer.h"

#include <algorithm>
#include <cstring>

namespace MorvikGames::Net {

ByteBuffer::ByteBuffer(int maxSize) {
    bytes_.reserve(static_cast<size_t>(std::max(maxSize, 0)));
}

void ByteBuffer::Put(const std::uint8_t* data, std::int64_t length) {
    if (length <= 0 || !data) return;
    const auto end = static_cast<size_t>(position_ + length);
    // Grows only: at position 6 in a 4-byte stream, writing 2 bytes makes it 8 long, with bytes 4
    // and 5 zero.
    if (end > bytes_.size()) bytes_.resize(end);
    std::memcpy(bytes_.data() + position_, data, static_cast<size_t>(length));
    position_ += length;
}

void ByteBuffer::Put(std::span<const std::uint8_t> data) {
    Put(data.data(), static_cast<std::int64_t>(data.size()));
}

std::int64_t ByteBuffer::Get(std::span<std::uint8_t> data) {
    // Remaining is negative when the position lies past the end; the clamp turns that into 0
    // bytes.
    const std::int64_t count =
        std::clamp<std::int64_t>(Remaining(), 0, static_cast<std::int64_t>(data.size()));
    if (count > 0) std::memcpy(data.data(), bytes_.data() + position_, static_cast<size_t>(count));
    position_ += count;
    return count;
}

void ByteBuffer::Flip() {
    position_ = 0;
}

void ByteBuffer::Compact() {
    if (position_ == 0) return;
    // Checked before the tail is copied, since an iterator beyond the end would be invalid.
    if (Remaining() <= 0) {
        Clear();
        return;
    }
    std::vector<std::uint8_t> tail(bytes_.begin() + position_, bytes_.end());
    Clear();
    Put(tail);
}

void ByteBuffer::Clear() {
    position_ = 0;
    bytes_.clear();
}

void ByteBuffer::SetPosition(std::int64_t position) {
    position_ = std::max<std::int64_t>(position, 0);
}

void ByteBuffer::PutShort(std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    const std::uint8_t pair[2] = {static_cast<std::uint8_t>(bits >> 8),
                                  static_cast<std::uint8_t>(bits & 0xFF)};
    // For example, -2 has the bits 0xFFFE and is written as FF, then FE.
    Put(pair, 2);
}

}  // namespace MorvikGames::Net
