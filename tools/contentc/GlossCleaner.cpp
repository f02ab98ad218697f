/*
 * Turns raw dictionary senses into short readable text and finds the work an idiom comes from. The
 * functions decode UTF-8 to code points first, so positions and lengths count characters.
 * CleanGloss passes each sense through CleanSense, a chain of small removal steps, and joins what
 * is left; ShortenGloss then relies on the separator used there. ExtractSource needs the raw
 * senses, because cleaning strips the idiom marker that it uses as evidence.
 */
#include "tools/contentc/GlossCleaner.h"

#include <algorithm>
#include <array>

#include "tools/contentc/Pinyin.h"
#include "tools/contentc/Utf8.h"

namespace contentc {
namespace {

// substr stops at the end of a shorter text, so no length check is needed. An empty prefix matches
// everything.
bool StartsWith(std::u32string_view s, std::u32string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool IsAsciiAlpha(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

std::u32string_view TrimView(std::u32string_view s) {
    while (!s.empty() && s.front() == U' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == U' ') s.remove_suffix(1);
    return s;
}

// Index just past the "]" closing the bracket that opens at `open`, or npos.
size_t SkipBracket(std::u32string_view s, size_t open) {
    const size_t close = s.find(U']', open);
    return close == std::u32string_view::npos ? close : close + 1;
}

// Removes "CL:" classifier lists (characters, "|", "," and bracketed pinyin).
std::u32string RemoveClassifiers(std::u32string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        if (StartsWith(s.substr(i), U"CL:")) {
            // In "CL:個|个[ge4],名[ming2]" the scan runs over the whole list; a space, semicolon or
            // letter would end it.
            size_t j = i + 3;
            while (j < s.size()) {
                const char32_t c = s[j];
                if (IsHan(c) || c == U'|' || c == U',') {
                    ++j;
                } else if (c == U'[') {
                    const size_t after = SkipBracket(s, j);
                    // With no closing bracket the list ends here, and the rest stays in the text.
                    if (after == std::u32string_view::npos) break;
                    j = after;
                } else {
                    break;
                }
            }
            i = j;
            continue;
        }
        out.push_back(s[i]);
        ++i;
    }
    return out;
}

// Punctuation that may sit inside a quoted Chinese phrase ("头悬梁，锥刺股").
bool IsCjkPunctuation(char32_t c) {
    return c == U'\uFF0C' || c == U'\u3001' || c == U'\u00B7' || c == U'\u30FB' || c == U'\uFF1A' ||
           c == U'\uFF1B';
}

// End of a run of Han characters starting at `i`; punctuation between Han
// characters belongs to the run.
size_t HanRunEnd(std::u32string_view s, size_t i) {
    size_t j = i;
    while (j < s.size()) {
        if (IsHan(s[j])) {
            ++j;
        } else if (IsCjkPunctuation(s[j]) && j + 1 < s.size() && IsHan(s[j + 1])) {
            // Takes the mark together with the Han character after it. A mark at the end of the
            // phrase has none and stays outside the run.
            j += 2;
        } else {
            break;
        }
    }
    return j;
}

// "繁|简[pin1 yin1]" -> "简", "字[zi4]" -> "字", "[yao4]" -> "[yào]".
std::u32string ResolveCrossReferences(std::u32string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const char32_t c = s[i];
        if (IsHan(c)) {
            size_t j = HanRunEnd(s, i);
            std::u32string_view chosen = s.substr(i, j - i);
            // Of a pair, the form after the bar wins. A bar without a Han character behind it is
            // left as ordinary text.
            if (j + 1 < s.size() && s[j] == U'|' && IsHan(s[j + 1])) {
                const size_t b = j + 1;
                const size_t k = HanRunEnd(s, b);
                chosen = s.substr(b, k - b);
                j = k;
            }
            if (j < s.size() && s[j] == U'[') {
                const size_t after = SkipBracket(s, j);
                // An unclosed bracket leaves j in place, so the next round copies the "[" as it
                // stands.
                if (after != std::u32string_view::npos) j = after;
            }
            out.append(chosen);
            i = j;
        } else if (c == U'[') {
            const size_t after = SkipBracket(s, i);
            if (after == std::u32string_view::npos) {
                out.push_back(c);
                ++i;
                continue;
            }
            // `after` is one past the "]", so both brackets are taken off the length: for "[yao4]"
            // at 0, after is 6 and the inner text has 4 characters.
            const std::string inner = EncodeUtf8(s.substr(i + 1, after - i - 2));
            if (auto marked = ToneMarkPinyin(inner)) {
                out += U"[";
                out += DecodeUtf8(*marked);
                out += U"]";
            } else {
                // Bracketed text that yields no tone-marked pinyin is kept unchanged.
                out.append(s.substr(i, after - i));
            }
            i = after;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

// Position of the idiom marker "(idiom" not followed by a letter, or npos.
size_t FindIdiomMarker(std::u32string_view s, size_t from = 0) {
    while (true) {
        const size_t at = s.find(U"(idiom", from);
        if (at == std::u32string_view::npos) return at;
        // Six is the length of "(idiom". The next character decides: "(idiom)" and "(idiom,"
        // match, while "(idiomatic" is passed over.
        const size_t next = at + 6;
        if (next >= s.size() || !IsAsciiAlpha(s[next])) return at;
        from = next;
    }
}

std::u32string RemoveIdiomMarkers(std::u32string_view s) {
    std::u32string out(s);
    size_t from = 0;
    while (true) {
        const size_t at = FindIdiomMarker(out, from);
        if (at == std::u32string::npos) break;
        size_t j = at + 6;
        if (j < out.size() && out[j] == U')') {
            // "(idiom)": drop it with the space that separated it.
            size_t begin = at;
            size_t end = j + 1;
            // Removes one neighbouring space, not both, so "to x (idiom) y" becomes "to x y" with
            // its words still apart.
            if (begin > 0 && out[begin - 1] == U' ') {
                --begin;
            } else if (end < out.size() && out[end] == U' ') {
                ++end;
            }
            out.erase(begin, end - begin);
            from = begin;
            continue;
        }
        while (j < out.size() && (out[j] == U',' || out[j] == U';' || out[j] == U' ')) ++j;
        // When more text follows the marker, the linking words go with it and the parenthesis
        // stays: "(idiom, from X)" becomes "(from X)".
        if (StartsWith(std::u32string_view(out).substr(j), U"and ")) j += 4;
        out.erase(at + 1, j - at - 1);
        from = at + 1;
    }
    return out;
}

// Line breaks and tabs become spaces first, so the rules after that deal with one kind of blank.
// Runs of spaces shrink to one, and spaces before ";", "," and ")" or after "(" disappear.
std::u32string Tidy(std::u32string_view s) {
    std::u32string out;
    for (char32_t c : s) {
        if (c == U'\t' || c == U'\r' || c == U'\n') c = U' ';
        if (c == U' ' && (out.empty() || out.back() == U' ')) continue;
        if ((c == U';' || c == U',' || c == U')') && !out.empty() && out.back() == U' ') {
            out.pop_back();
        }
        if (c == U' ' && !out.empty() && out.back() == U'(') continue;
        out.push_back(c);
    }
    // Empty parentheses left behind by removed references.
    for (size_t at = out.find(U"()"); at != std::u32string::npos; at = out.find(U"()")) {
        // The search restarts after each removal because one pair can expose another: "(())"
        // becomes "()" and then nothing.
        size_t begin = at;
        if (begin > 0 && out[begin - 1] == U' ') --begin;
        out.erase(begin, at + 2 - begin);
    }
    std::u32string_view v = TrimView(out);
    // Removed references can leave separators at either end; each one is cut together with the
    // spaces behind it.
    while (!v.empty() && (v.back() == U';' || v.back() == U','))
        v = TrimView(v.substr(0, v.size() - 1));
    while (!v.empty() && (v.front() == U';' || v.front() == U',')) v = TrimView(v.substr(1));
    return std::u32string(v);
}

// The trailing spaces keep "see " from matching "seesaw". The array size must equal the number of
// entries: a missing one would be an empty prefix, which matches every text and would empty every
// gloss.
constexpr std::array<std::u32string_view, 14> kPointerPrefixes{
    U"see ",
    U"see also ",
    U"variant of ",
    U"old variant of ",
    U"also written ",
    U"also pr. ",
    U"erhua variant of ",
    U"Taiwan pr. ",
    U"used in ",
    U"archaic variant of ",
    U"Japanese variant of ",
    U"same as ",
    U"also called ",
    U"CL:",
};

bool IsPointerOnly(std::u32string_view cleaned) {
    // Empty counts as a pointer, so callers can drop both cases with one test.
    if (cleaned.empty()) return true;
    return std::any_of(kPointerPrefixes.begin(), kPointerPrefixes.end(),
                       [&](std::u32string_view p) { return StartsWith(cleaned, p); });
}

// Names that follow "from" when a word's language of origin is meant, not a book. The size must
// match here as well, since an empty entry would reject every work.
constexpr std::array<std::u32string_view, 14> kLanguages{
    U"Japanese", U"Taiwanese", U"Korean", U"English", U"Sanskrit", U"Cantonese", U"Mongolian",
    U"Tibetan",  U"Manchu",    U"French", U"German",  U"Russian",  U"Latin",     U"Greek",
};

std::u32string CleanSourceText(std::u32string_view raw) {
    std::u32string text = Tidy(ResolveCrossReferences(raw));
    std::u32string_view v = text;
    // The article goes first because the caller looks at the first letter: "the Analects" has to
    // start with its capital.
    if (StartsWith(v, U"the ")) v.remove_prefix(4);
    return std::u32string(TrimView(v));
}

// The source named inside one parenthesis body, or "".
std::u32string SourceInParenthesis(std::u32string_view body) {
    body = TrimView(body);
    bool explicitOrigin = false;  // "(idiom, from ...)" and "(quote from ...)"
    for (std::u32string_view lead : {U"idiom, ", U"idiom ", U"quote ", U"originally "}) {
        if (StartsWith(body, lead)) {
            body.remove_prefix(lead.size());
            explicitOrigin = true;
            break;
        }
    }
    // For "idiom, from the Analects 論語|论语[Lun2 yu3], ..." the lead is already gone here; after
    // "from " is cut, the work ends at the comma behind the bracket and the result is "Analects
    // 论语".
    if (!StartsWith(body, U"from ")) return {};
    body.remove_prefix(5);
    // The work ends at the first "," or ";" outside brackets.
    size_t end = 0;
    int depth = 0;
    for (; end < body.size(); ++end) {
        if (body[end] == U'[') ++depth;
        if (body[end] == U']') --depth;
        if (depth == 0 && (body[end] == U',' || body[end] == U';')) break;
    }
    std::u32string work = CleanSourceText(body.substr(0, end));
    if (work.empty()) return {};
    for (std::u32string_view lang : kLanguages) {
        if (StartsWith(work, lang)) return {};
    }
    const char32_t first = work.front();
    // Without an explicit lead the work has to start with a capital or a Han character, so "from
    // the 1990s" is refused. With a lead such as "idiom, " other beginnings are accepted.
    const bool named = (first >= U'A' && first <= U'Z') || IsHan(first);
    if (!named && !explicitOrigin) return {};
    return work;
}

// Drops parentheses that only point elsewhere: "(see also 丁克)".
std::u32string RemovePointerParentheses(std::u32string_view s) {
    std::u32string out(s);
    for (size_t open = out.find(U'('); open != std::u32string::npos;) {
        const size_t close = out.find(U')', open);
        if (close == std::u32string::npos) break;
        const std::u32string_view body =
            std::u32string_view(out).substr(open + 1, close - open - 1);
        // `body` is a view into `out`, so it must not be read after the erase below.
        if (IsPointerOnly(TrimView(body))) {
            size_t begin = open;
            if (begin > 0 && out[begin - 1] == U' ') --begin;
            out.erase(begin, close + 1 - begin);
            // The text has shifted, so the search goes on from the place of removal; a kept
            // parenthesis is stepped over instead.
            open = out.find(U'(', begin);
        } else {
            open = out.find(U'(', open + 1);
        }
    }
    return out;
}

}  // namespace

bool HasIdiomMarker(std::string_view sense) {
    return FindIdiomMarker(DecodeUtf8(sense)) != std::u32string_view::npos;
}

// One marked sense is enough for the whole entry; no senses give false.
bool IsMarkedIdiom(const std::vector<std::string>& senses) {
    return std::any_of(senses.begin(), senses.end(),
                       [](const std::string& s) { return HasIdiomMarker(s); });
}

std::string CleanSense(std::string_view sense) {
    const std::u32string raw = DecodeUtf8(sense);
    // The innermost call runs first. Idiom markers have to go before pointer parentheses: "(idiom;
    // see also 丁克)" first becomes "(see also 丁克)" and is then recognised and dropped. Tidy comes
    // last to clear up the gaps left by the others.
    const std::u32string tidy = Tidy(RemovePointerParentheses(
        RemoveIdiomMarkers(ResolveCrossReferences(RemoveClassifiers(raw)))));
    if (IsPointerOnly(tidy)) return {};
    return EncodeUtf8(tidy);
}

std::string CleanGloss(const std::vector<std::string>& senses) {
    std::vector<std::string> kept;
    for (const std::string& s : senses) {
        std::string c = CleanSense(s);
        // Duplicates are compared after cleaning, since two raw senses may differ just in the
        // references that were removed. The first one keeps its place.
        if (c.empty() || std::find(kept.begin(), kept.end(), c) != kept.end()) continue;
        kept.push_back(std::move(c));
    }
    std::string out;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) out += "; ";
        out += kept[i];
    }
    return out;
}

std::string ShortenGloss(const std::string& gloss, size_t maxChars) {
    const std::u32string text = DecodeUtf8(gloss);
    if (text.size() <= maxChars) return gloss;
    // Whole senses first: a gloss cut between senses still reads as complete.
    const std::u32string_view view(text);
    // Holds the last separator that fits. For "to run; to flee; to escape" and a limit of 10, the
    // separators are at 6 and 15, so the result is "to run".
    size_t end = std::u32string::npos;
    for (size_t at = view.find(U"; "); at != std::u32string::npos && at <= maxChars;
         at = view.find(U"; ", at + 2)) {
        end = at;
    }
    if (end != std::u32string::npos) return EncodeUtf8(text.substr(0, end));
    // One long sense: cut at the last space that leaves room for the ellipsis.
    const size_t room = maxChars > 0 ? maxChars - 1 : 0;
    // Looks one character past the room, because a space exactly there still leaves a text that
    // fits. With a limit of 10, "to run quickly away" is cut at 6 and gives "to run…". Without a
    // usable space the word itself is cut.
    size_t cut = view.substr(0, room + 1).rfind(U' ');
    if (cut == std::u32string::npos || cut == 0) cut = room;
    std::u32string out(TrimView(view.substr(0, cut)));
    while (!out.empty() && (out.back() == U',' || out.back() == U';')) out.pop_back();
    return EncodeUtf8(out) + "…";
}

std::string ExtractSource(const std::vector<std::string>& senses) {
    for (const std::string& sense : senses) {
        const std::u32string s = DecodeUtf8(sense);
        for (size_t open = s.find(U'('); open != std::u32string::npos;
             open = s.find(U'(', open + 1)) {
            // Counting depth finds the matching ")", so a nested parenthesis stays inside the
            // body.
            int depth = 0;
            size_t close = open;
            for (; close < s.size(); ++close) {
                if (s[close] == U'(') ++depth;
                if (s[close] == U')' && --depth == 0) break;
            }
            // An unclosed parenthesis ends the search in this sense; the next sense is still
            // tried.
            if (close >= s.size()) break;
            const std::u32string work =
                SourceInParenthesis(std::u32string_view(s).substr(open + 1, close - open - 1));
            // The first work found wins, in the order of the senses.
            if (!work.empty()) return EncodeUtf8(work);
        }
    }
    return {};
}

}  // namespace contentc
