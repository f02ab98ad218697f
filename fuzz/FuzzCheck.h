#pragma once
// Shared by the fuzz targets: the input as text, a quiet log, and a check that turns
// a broken property into a crash libFuzzer records with its reproducer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Parsers log every rejected input; echoing millions of lines would be the slowest
// part of a run.
inline void QuietLog() {
    static const bool once = [] {
        engine::Log::SetEchoEnabled(false);
        return true;
    }();
    (void)once;
}

[[noreturn]] inline void Failed(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", file, line, what);
    std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(cond) ((cond) ? static_cast<void>(0) : ::fuzz::Failed(#cond, __FILE__, __LINE__))
