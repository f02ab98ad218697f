#pragma once
// Text from outside (a server reply, a downloaded document) made safe for one log line:
// at most a bounded prefix, with every control character (line separators included),
// backslash and byte that is not valid UTF-8 written as an escape, so a huge body cannot flood the
// log and a body holding newlines cannot forge log lines of its own.
#include <cstddef>
#include <string>
#include <string_view>

namespace MorvikGames::Config {

inline constexpr std::size_t kLogExcerptBytes = 512;

// Up to `maxBytes` bytes of `text` (never cutting a character in half), escaped as
// "\n", "\r", "\t", "\\", "\xNN" (other control bytes, invalid UTF-8) and "\uXXXX"
// (C1 controls, U+2028, U+2029). A cut text ends in "...(N bytes)" with N the size
// of the whole text.
std::string LogExcerpt(std::string_view text, std::size_t maxBytes = kLogExcerptBytes);

}  // namespace MorvikGames::Config
