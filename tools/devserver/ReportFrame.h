#pragma once
// The binary frame around report texts posted to the collectors. Short texts (below
// 32764 bytes) are the text followed by four zero bytes; longer ones are two zero
// bytes, the frame's total length as a 4-byte big-endian number, the text and two
// zero bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace devserver {

class ReportFrame {
public:
    static constexpr size_t kLongFormFrom = 32764;

    static std::string Encode(std::string_view text);
    // The text inside `body`; throws BadRequest naming what is wrong with the frame.
    static std::string Decode(std::string_view body);
};

}  // namespace devserver
