#pragma once
// The property every JSON record reader must keep: a document that reads, written
// back and read again, gives the same record (compared by its written form).
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "fuzz/FuzzCheck.h"

namespace fuzz {

// Reads `text` as T with `read`; when it reads, checks the round trip and returns
// true. `read` throws engine::JsonError for a document it refuses.
template <class T, class Read>
bool CheckJsonRoundTrip(std::string_view text, Read read) {
    T first;
    try {
        first = read(text);
    } catch (const engine::JsonError&) {
        return false;
    }
    const std::string written = engine::ToJson(first);
    T second;
    try {
        second = read(written);
    } catch (const engine::JsonError& e) {
        std::fprintf(stderr, "written form does not read back: %s\n%s\n", e.what(),
                     written.c_str());
        FUZZ_CHECK(!"a written record reads back");
    }
    FUZZ_CHECK(engine::ToJson(second) == written);
    return true;
}

}  // namespace fuzz
