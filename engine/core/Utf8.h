#pragma once
// UTF-8 decoding and encoding shared by text layout, input fields, the word records and
// the content compiler. Malformed input never stops decoding: a byte that does not
// start a complete, well-formed sequence stands alone (one code unit, decoded as U+FFFD),
// and decoding resumes at the next byte.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Bytes taken by the code point that starts at text[i] (1 to 4); 1 for a malformed or
// truncated sequence. `i` must be less than text.size().
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// Decodes the code point at text[i] and moves `i` past it. `i` must be less than
// text.size().
char32_t NextCodePoint(std::string_view text, std::size_t& i);

std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
