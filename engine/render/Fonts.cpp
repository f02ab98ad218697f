/*
 * Finds a font file covering Chinese, opens it at the sizes asked for and measures text with it.
 * FindCjkFont only returns a path; UseTrueType makes a file current, after which TtfFont opens and
 * caches a font per pixel size and weight. Measure and LineHeight go through TtfFont and fall back
 * to fixed proportions when it gives null. The current file, the mode and the cache live in one
 * shared state that has no lock.
 */
#include "engine/render/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine {

namespace {

// Owns the opened fonts, keyed by pixel size and bold. A null entry records a size that failed to
// open, so it is not tried again until Close.
struct FontState {
    std::string file;
    bool trueType = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    ~FontState() { Close(); }
    void Close() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        fonts.clear();
    }
};

FontState& State() {
    static FontState state;
    return state;
}

// Decodes one code point; advances i. Invalid bytes decode as themselves.
bool IsWide(uint32_t cp) {
    // Ranges the approximation counts as a full em: Hangul, CJK and neighbouring scripts,
    // full-width forms and everything from 0x20000 up. Other characters, emoji such as 0x1F600
    // included, count as narrow.
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || cp >= 0x20000;
}

// Fontconfig returns its nearest font even when the wanted family is absent, so the match is
// checked for two Chinese characters before it is accepted. The caller still owns `pattern`.
std::string MatchFile(FcConfig* config, FcPattern* pattern, bool requireCjk) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        FcCharSet* charset = nullptr;
        bool cjk = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
                   FcCharSetHasChar(charset, 0x4E2D) && FcCharSetHasChar(charset, 0x6210);
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && (cjk || !requireCjk))
            file = reinterpret_cast<const char*>(path);
        // `path` points into the match, so it has to be copied into `file` before this.
        FcPatternDestroy(match);
    }
    return file;
}

}  // namespace

std::string Fonts::FindCjkFont(const std::string& family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        Log::Error("Fonts: fontconfig could not be initialised");
        return {};
    }
    std::string file;
    if (FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()))) {
        file = MatchFile(config, p, true);
        FcPatternDestroy(p);
    }
    if (file.empty()) {
        // Second try: any font for simplified Chinese, whatever its family.
        if (FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"))) {
            file = MatchFile(config, p, true);
            FcPatternDestroy(p);
        }
        if (!file.empty()) Log::Warning("Fonts: \"" + family + "\" not found, using " + file);
    }
    FcConfigDestroy(config);
    if (file.empty()) Log::Error("Fonts: no font with Chinese characters is installed");
    return file;
}

bool Fonts::UseTrueType(const std::string& fontFile) {
    auto& st = State();
    // Choosing the current file again keeps the cache, so font pointers handed out earlier stay
    // valid.
    if (st.trueType && st.file == fontFile) return true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Fonts: TTF_Init failed: ") + TTF_GetError());
        return false;
    }
    // Opened before the old fonts are closed, so a bad file leaves the current font and mode
    // untouched.
    TTF_Font* probe = fontFile.empty() ? nullptr : TTF_OpenFont(fontFile.c_str(), 32);
    if (!probe) {
        Log::Error("Fonts: cannot open font file \"" + fontFile + "\"");
        return false;
    }
    // Pointers from earlier TtfFont calls dangle after this. It must come before the probe is
    // stored, or the probe would be closed too.
    st.Close();
    st.fonts[{32, false}] = probe;
    st.file = fontFile;
    st.trueType = true;
    return true;
}

bool Fonts::UsingTrueType() {
    return State().trueType;
}
const std::string& Fonts::FontFile() {
    return State().file;
}

void Fonts::UseApproximation() {
    auto& st = State();
    // The file name is kept, so FontFile still returns the last path; only the mode changes.
    st.Close();
    st.trueType = false;
}

void* Fonts::TtfFont(int pixelSize, bool bold) {
    auto& st = State();
    if (!st.trueType) return nullptr;
    // Clamped before the key is built, so requests for 1000 and 5000 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_pair(pixelSize, bold);
    auto it = st.fonts.find(key);
    if (it != st.fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(st.file.c_str(), pixelSize);
    // Bold is a style set on the font object, hence a separate object for each weight.
    if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    st.fonts[key] = font;
    return font;
}

FontMetrics Fonts::Measure(std::string_view utf8, float size, bool bold) {
    FontMetrics m;
    m.lineHeight = LineHeight(size);
    if (utf8.empty() || size <= 0) return m;
    if (auto* font = static_cast<TTF_Font*>(TtfFont(static_cast<int>(std::lround(size)), bold))) {
        int w = 0, h = 0;
        // SDL_ttf needs a terminated string, which a string_view does not promise.
        std::string text(utf8);
        if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) {
            // The font was opened at the rounded size; rescale to the exact one.
            float rounded = static_cast<float>(std::max(1L, std::lround(size)));
            // At size 15.4 the font is opened at 15, so a measured 150 becomes 154.
            m.width = static_cast<float>(w) * size / rounded;
            return m;
        }
    }
    // Reached without TrueType, or when opening or measuring failed. A Latin letter, a space and a
    // Chinese character make 0.55 + 0.3 + 1 = 1.85 em: 37 at size 20, or 38.85 in bold.
    float em = 0;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = engine::NextCodePoint(utf8, i);
        em += cp == ' ' ? 0.3f : IsWide(cp) ? 1.0f : 0.55f;
    }
    m.width = em * size * (bold ? 1.05f : 1.0f);
    return m;
}

float Fonts::LineHeight(float size) {
    // The regular font is used for bold text too, so line spacing does not depend on weight.
    if (auto* font = static_cast<TTF_Font*>(TtfFont(static_cast<int>(std::lround(size)), false))) {
        float rounded = static_cast<float>(std::max(1L, std::lround(size)));
        return static_cast<float>(TTF_FontLineSkip(font)) * size / rounded;
    }
    return size * 1.25f;
}

}  // namespace engine
