#pragma once
// Checks the hand-written content sources (title table, display names, the two
// configuration documents, the localization table) against the shapes the game
// reads, and writes the packed copies. Every check reports the file and what is
// wrong; nothing is written for a source that fails.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace contentc {

// Problems found in one document, as readable lines ("line 4: id 5 expected").
using Problems = std::vector<std::string>;

// Title ladder ("Data/Fame"): header line, then "id,fame,levelId" rows with ids
// 1..N without gaps, non-empty titles, levelId rising strictly from 0. No row
// may follow the first empty line (the game stops reading there).
Problems CheckFameTable(std::string_view text);

// Display names ("name"): comma-separated, none empty, none holding whitespace.
// `text` is the packed form (no trailing newline).
Problems CheckNameList(std::string_view text, size_t minNames);

// The packed form of the name list: the source without trailing whitespace.
std::string PackNameList(std::string_view source);

// Build configuration ("Configs/AppConfig"): every field present with its type,
// at least one localized entry whose configURL holds "{0}" and "{1}", even-length
// event lists, no unknown keys.
Problems CheckAppConfig(std::string_view text);

// Game configuration document ("Configs/GameConfig/GameConfig"): every field of
// the group, of each record, of its red-envelope settings and of each ad entry
// present with its type; at least one record and one ad entry per record; no
// unknown keys.
Problems CheckGameConfig(std::string_view text);

// Localization table ("Localization"): fields split as the game splits them,
// key plus one text per language (`languages` columns), unique keys, every key
// of `requiredKeys` present, no "*" in a text (the game replaces it).
Problems CheckLocalization(std::string_view text, size_t languages,
                           const std::vector<std::string>& requiredKeys);

// The game's CSV field splitting for the localization table: commas separate,
// a field in double quotes may hold commas, a doubled quote stays doubled.
std::vector<std::string> SplitCsvLine(std::string_view line);

// The keys the red-envelope screens look up.
const std::vector<std::string>& RequiredLocalizationKeys();

}  // namespace contentc
