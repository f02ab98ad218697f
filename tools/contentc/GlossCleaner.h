#pragma once
// Turns dictionary glosses into the explanation and source texts of the idiom
// table.
//
// Cleaning a sense:
// - cross-references "繁體|简体[pin1 yin1]" keep only the simplified characters;
//   "字[zi4]" keeps the characters; a bracketed pinyin on its own is tone-marked;
// - classifier lists "CL:个[ge4],位[wei4]" are removed;
// - the idiom marker "(idiom)" is removed, "(idiom, from Mencius)" becomes
//   "(from Mencius)";
// - senses that are only a pointer to another entry ("see ...", "variant of ...",
//   "also written ...", "also pr. ...") are dropped.
// The cleaned senses are joined with "; " (duplicates once).
#include <string>
#include <string_view>
#include <vector>

namespace contentc {

// True when a sense carries the dictionary's idiom marker: "(idiom)",
// "(idiom, ...)" or "(idiom ...)", not words such as "idiomatic".
bool HasIdiomMarker(std::string_view sense);
bool IsMarkedIdiom(const std::vector<std::string>& senses);

// One cleaned sense; empty when the sense is only a pointer to another entry.
std::string CleanSense(std::string_view sense);
std::string CleanGloss(const std::vector<std::string>& senses);

// A cleaned gloss cut to at most `maxChars` code points for display: whole senses
// ("; "-separated) while they fit, otherwise the first sense cut at a space and
// ended with "…". Texts that fit come back unchanged.
std::string ShortenGloss(const std::string& gloss, size_t maxChars);

// The work a gloss names as the idiom's origin: the text after "from" in a
// parenthesis such as "(idiom, from Mencius)", "(from Analects)" or
// "(quote from Confucius)", cleaned of cross-references and a leading "the".
// "" when no sense names one (languages such as "from Japanese" do not count).
std::string ExtractSource(const std::vector<std::string>& senses);

}  // namespace contentc
