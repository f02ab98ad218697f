#pragma once
// Minimal UTF-8 helpers for the content compiler. Malformed input decodes to
// U+FFFD so callers can reject it by checking for that code point.
#include <string>
#include <string_view>

namespace contentc {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t cp);

// CJK ideographs that fit one UTF-16 code unit (the game indexes words by
// 16-bit characters), plus the ideographic zero.
bool IsBmpHan(char32_t cp);
// Any Han ideograph, including the supplementary planes.
bool IsHan(char32_t cp);

}  // namespace contentc
