/*
 * Owns one OpenCC handle and remembers converted texts by their input. Open must succeed before
 * Convert changes anything; without a handle the input comes back as it is.
 */
#include "support/i18n/OpenCcConverter.h"

#include <opencc.h>

#include <algorithm>

namespace MorvikGames::i18n {

namespace {
// opencc_open's failure value.
const opencc_t kFailed = reinterpret_cast<opencc_t>(-1);

bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
}  // namespace

OpenCcConverter::~OpenCcConverter() {
    Close();
}

void OpenCcConverter::Close() {
    if (handle_) opencc_close(handle_);
    handle_ = nullptr;
    // These results belong to the configuration being closed and would be wrong for the next one.
    cache_.clear();
}

bool OpenCcConverter::Open(const std::string& config) {
    // Done first, so a failed Open leaves no handle rather than the previous configuration.
    Close();
    error_.clear();
    opencc_t handle = opencc_open(config.c_str());
    if (handle == kFailed || handle == nullptr) {
        const char* why = opencc_error();
        error_ = why && *why ? why : "unknown error";
        return false;
    }
    handle_ = handle;
    return true;
}

// The result refers to the argument or to a cache entry that a later call may clear, so copy it to
// keep it.
const std::string& OpenCcConverter::Convert(const std::string& text) {
    if (!handle_ || IsAscii(text)) return text;
    if (auto it = cache_.find(text); it != cache_.end()) return it->second;
    // The cache is emptied whole at the limit, which bounds its size without tracking use.
    if (cache_.size() >= kCacheLimit) cache_.clear();
    char* converted = opencc_convert_utf8(handle_, text.data(), text.size());
    if (!converted) return text;
    auto [it, inserted] = cache_.emplace(text, converted);
    opencc_convert_utf8_free(converted);
    return it->second;
}

}  // namespace MorvikGames::i18n
