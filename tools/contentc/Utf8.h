#pragma once
// Text helpers for the content compiler. Malformed input decodes to U+FFFD so
// callers can reject it by checking for that code point.
#include "engine/core/Utf8.h"

namespace contentc {

using engine::AppendUtf8;
using engine::DecodeUtf8;
using engine::EncodeUtf8;

// CJK ideographs that fit one UTF-16 code unit (the game indexes words by
// 16-bit characters), plus the ideographic zero.
bool IsBmpHan(char32_t cp);
// Any Han ideograph, including the supplementary planes.
bool IsHan(char32_t cp);

}  // namespace contentc
