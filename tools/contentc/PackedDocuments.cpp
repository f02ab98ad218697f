/*
 * Checks the text documents that are packed with the game and collects readable problems rather
 * than stopping at the first. The two configuration documents are parsed as JSON and walked
 * against schema tables by CheckObject and CheckValue, which call each other for nested objects;
 * rules that span several fields follow that walk. The fame table, name list and localization
 * table are split by small text helpers and checked row by row. An empty problem list means that
 * the document passed.
 */
#include "tools/contentc/PackedDocuments.h"

#include <charconv>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Json.h"

namespace contentc {
namespace {

// Gives one entry per line feed plus one for what follows the last, so "a\n" gives "a" and an
// empty line, and empty text gives one empty line. Index i is therefore always line i + 1 in
// messages. A carriage return before the line feed is removed. The views point into `text`, which
// must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (nl == text.size()) break;
        pos = nl + 1;
    }
    return lines;
}

// Strips spaces and tabs only; SplitLines has already taken off the carriage return.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Keeps empty pieces and always returns at least one: "a,,b," gives "a", "", "b" and "". Callers
// rely on this to notice doubled and trailing commas.
std::vector<std::string_view> SplitOn(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t pos = 0;
    while (true) {
        const size_t at = s.find(sep, pos);
        out.push_back(
            s.substr(pos, at == std::string_view::npos ? std::string_view::npos : at - pos));
        if (at == std::string_view::npos) break;
        pos = at + 1;
    }
    return out;
}

// The whole text must be the number: "12a", " 12", "+12" and values too large for long long all
// fail. `out` may have been written even on failure, as "12a" leaves 12 there, so the return value
// has to be looked at.
bool ParseInt(std::string_view s, long long& out) {
    if (s.empty()) return false;
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

// ---- JSON schemas -------------------------------------------------------------

enum class Kind { String, Int, Float, Bool, StringList, Object, ObjectList };

// Declared ahead because a schema is a list of fields while a field points to a nested schema.
struct Field;
using Schema = std::vector<Field>;

// One expected key. `nested` must be set for Object and ObjectList, since CheckValue follows it
// without a null test; the other kinds leave it null. A schema has no notion of an optional key:
// every listed field must be present.
struct Field {
    const char* name;
    Kind kind;
    const Schema* nested = nullptr;  // Object and ObjectList
    size_t minItems = 0;             // ObjectList
};

const Schema kKeyValuePair = {{"key", Kind::String}, {"value", Kind::String}};

const Schema kLocalizedConfig = {
    {"lang", Kind::String},
    {"configURL", Kind::String},
    {"logo", Kind::String},
    {"iosLangName", Kind::String},
    {"applicationName", Kind::String},
    {"talkingDataKey", Kind::String},
};

// Names are compared exactly, including capitals, so a key's spelling here must be the one used in
// the document. Two of these lists, "trackingIOEvent" and "thinkingdatEvent", have a further
// pairing rule in CheckAppConfig.
const Schema kAppConfig = {
    {"applicationID", Kind::String},
    {"fakeApplicationID", Kind::String},
    {"applicationName", Kind::String},
    {"version", Kind::String},
    {"buildNumber", Kind::String},
    {"ads", Kind::StringList},
    {"subAds", Kind::StringList},
    {"libs", Kind::StringList},
    {"target", Kind::String},
    {"showAdWhenAvailable", Kind::Bool},
    {"adjustKey", Kind::String},
    {"channelID", Kind::String},
    {"localizedConfigs", Kind::ObjectList, &kLocalizedConfig, 1},
    {"admobAppID", Kind::String},
    {"facebookID", Kind::String},
    {"appFlyersKey", Kind::String},
    {"trackingIOKey", Kind::String},
    {"appleAppID", Kind::String},
    {"thinkingdataKey", Kind::String},
    {"thinkingdataAppcode", Kind::String},
    {"thinkingdataUrl", Kind::String},
    {"RangersAppLogId", Kind::String},
    {"thinkingdatEvent", Kind::StringList},
    {"logo", Kind::String},
    {"umengKey", Kind::String},
    {"libraries", Kind::StringList},
    {"needRemoveLib", Kind::StringList},
    {"predefinedSymbols", Kind::String},
    {"iosFrameworks", Kind::String},
    {"trackingIOManualInit", Kind::Bool},
    {"wxAppId", Kind::String},
    {"iosInfoPlist", Kind::ObjectList, &kKeyValuePair, 0},
    {"isRequestPermission", Kind::Bool},
    {"isGooglePlay", Kind::Bool},
    {"trackingIOEvent", Kind::StringList},
    {"eventReportUrl", Kind::String},
    {"errorReportUrl", Kind::String},
    {"objectStoragePassPhrase", Kind::String},
};

// "firstRedPacketInterval" is a Float here but an Int in the enclosing record below. They are
// separate fields, so 1.5 suits this one only.
const Schema kRedPacketConfig = {
    {"isOpenRedEnvelope", Kind::Bool},
    {"isOpenPhoneWheel", Kind::Bool},
    {"redPacketServerUrl", Kind::StringList},
    {"debugOn", Kind::Bool},
    {"isForceOpenRed", Kind::Bool},
    {"isADSuccessCountTime", Kind::Bool},
    {"getRedPacketSuccessInterval", Kind::Float},
    {"getRedPacketFailInterval", Kind::Float},
    {"getRedPacketWaitInterval", Kind::Float},
    {"firstRedPacketInterval", Kind::Float},
    {"redPacketCloseEventNum", Kind::Int},
    {"redPacketOpenEventNum", Kind::Int},
    {"isAbroad", Kind::Bool},
    {"fakerPacketName", Kind::String},
    {"showGetEffect", Kind::Bool},
};

const Schema kAdConfig = {
    {"adID", Kind::String},
    {"enableInterstitial", Kind::Bool},
    {"enableReward", Kind::Bool},
    {"enableBanner", Kind::Bool},
    {"enableNative", Kind::Bool},
    {"enableSplash", Kind::Bool},
    {"enableReenterAd", Kind::Bool},
    {"appID", Kind::String},
    {"rewardID", Kind::String},
    {"interstitialID", Kind::String},
    {"bannerID", Kind::String},
    {"nativeID", Kind::String},
    {"splashID", Kind::String},
    {"appKey", Kind::String},
    {"testDevices", Kind::String},
    {"extraInfo", Kind::String},
    {"debug", Kind::Bool},
    {"loadTimeout", Kind::Int},
    {"enableErrorReport", Kind::Bool},
    {"reportInterval", Kind::Int},
    {"isIgnoreReady", Kind::Bool},
    {"isIgnoreBusy", Kind::Bool},
    {"atadInfoParameters", Kind::StringList},
    {"showAtadInfoParameters", Kind::Bool},
    {"trackingRevenue", Kind::Bool},
};

// Schema of one entry of "configs". Its "labelRatio" and "userLabel" are also compared across
// entries in CheckGameConfig, which a check of a single entry cannot do.
const Schema kIdiomConfig = {
    // DefaultGameConfig
    {"userLabel", Kind::String},
    {"labelRatio", Kind::Int},
    {"adLoadInterval", Kind::Int},
    {"preloadAdBeforeShow", Kind::Bool},
    {"preloadAdAfterClose", Kind::Bool},
    {"preloadBeforeCheck", Kind::Bool},
    {"openErrorReport", Kind::Bool},
    {"openDataTracker", Kind::Bool},
    {"openDataTrackerBase", Kind::Bool},
    {"openThinkingDataTracker", Kind::Bool},
    {"openManualADLoad", Kind::Bool},
    {"atadInfoParameters", Kind::StringList},
    {"showAtadInfoParameters", Kind::Bool},
    // RedPacketGameConfig
    {"redPacketConfig", Kind::Object, &kRedPacketConfig},
    // IdiomConfig
    {"adConfigs", Kind::ObjectList, &kAdConfig, 1},
    {"everyLevelADLimit", Kind::Int},
    {"cpLevelInterval", Kind::Int},
    {"thresholdInterval", Kind::Float},
    {"probabilityInterval", Kind::Float},
    {"cpLevelAdBubble", Kind::Int},
    {"cpThresholdLevelIntervalMax", Kind::Int},
    {"cpThresholdLevelIntervalMin", Kind::Int},
    {"isOpenWheel", Kind::Bool},
    {"isOpenLog", Kind::Bool},
    {"rewardADTipsCount", Kind::Int},
    {"openCommentPromptPercent", Kind::Int},
    {"successRedPacketInterval", Kind::Int},
    {"failedRedPacketInterval", Kind::Int},
    {"MaxCashLimit", Kind::Int},
    {"RedTipsInterval", Kind::Int},
    {"MaxLives", Kind::Int},
    {"CommentPrompt", Kind::Int},
    {"LevelFill", Kind::Int},
    {"firstRedPacketInterval", Kind::Int},
    {"OpenRedTimes", Kind::Int},
    {"OpenMLP", Kind::Bool},
    {"triggerTrackingIONeedRewardAdNum", Kind::Int},
    {"isOpenRank", Kind::Bool},
};

// Root of the game configuration. The minimum of 1 makes an empty "configs" list a problem; each
// entry must in turn hold a non-empty "adConfigs" list.
const Schema kGameConfigGroup = {
    {"configs", Kind::ObjectList, &kIdiomConfig, 1},
    {"enableConfigLoader", Kind::Bool},
    {"configLoaderTimeout", Kind::Float},
};

const char* KindName(Kind k) {
    switch (k) {
        case Kind::String:
            return "a string";
        case Kind::Int:
            return "an integer";
        case Kind::Float:
            return "a number";
        case Kind::Bool:
            return "true or false";
        case Kind::StringList:
            return "a list of strings";
        case Kind::Object:
            return "an object";
        case Kind::ObjectList:
            return "a list of objects";
    }
    return "?";
}

void CheckObject(const nlohmann::json& j, const Schema& schema, const std::string& where,
                 Problems& out);

// Checks the type first and goes into nested values only when it is right, so one wrong type gives
// one message instead of a missing-key message for each field inside. `where` is the path shown to
// the reader, such as "configs[0].adConfigs[1].adID".
void CheckValue(const nlohmann::json& v, const Field& f, const std::string& where, Problems& out) {
    bool ok = false;
    switch (f.kind) {
        case Kind::String:
            ok = v.is_string();
            break;
        case Kind::Int:
            // Read as the game reads it: a number that does not fit its int field fails.
            try {
                // The value itself is thrown away; only whether the read succeeds matters. On
                // failure the reader's own reason is added to the message, which is why this case
                // returns early instead of using the shared message below.
                engine::ReadInteger<int>(v);
                ok = true;
            } catch (const engine::JsonError& e) {
                out.push_back(where + ": must be " + KindName(f.kind) + " (" + e.what() + ")");
                return;
            }
            break;
        case Kind::Float:
            // Accepts whole numbers as well, so both 5 and 5.0 pass for a Float field.
            ok = v.is_number();
            break;
        case Kind::Bool:
            ok = v.is_boolean();
            break;
        case Kind::StringList:
            ok = v.is_array();
            if (ok) {
                // An empty list passes. One bad element fails the list as a whole, and the message
                // does not say which element it was.
                for (const auto& e : v) ok = ok && e.is_string();
            }
            break;
        case Kind::Object:
            ok = v.is_object();
            break;
        case Kind::ObjectList:
            ok = v.is_array();
            break;
    }
    if (!ok) {
        out.push_back(where + ": must be " + KindName(f.kind));
        return;
    }
    if (f.kind == Kind::Object) CheckObject(v, *f.nested, where, out);
    if (f.kind == Kind::ObjectList) {
        // A list that is too short is reported but its entries are still checked, as are the
        // entries after one that is not an object. All problems of a list thus show up in one run.
        if (v.size() < f.minItems) {
            out.push_back(where + ": needs at least " + std::to_string(f.minItems) + " entry");
        }
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            if (!v[i].is_object()) {
                out.push_back(at + ": must be an object");
                continue;
            }
            CheckObject(v[i], *f.nested, at, out);
        }
    }
}

// Works in both directions: every schema field must be in the object, then every key of the object
// must be in the schema. `j` has to be an object already, which the callers make sure of, because
// the second loop asks for its keys.
void CheckObject(const nlohmann::json& j, const Schema& schema, const std::string& where,
                 Problems& out) {
    std::set<std::string> known;
    for (const Field& f : schema) {
        known.insert(f.name);
        // The root is called with an empty path, so its fields appear as "version" rather than
        // ".version".
        const std::string at = where.empty() ? f.name : where + "." + f.name;
        auto it = j.find(f.name);
        if (it == j.end()) {
            out.push_back(at + ": missing");
            continue;
        }
        CheckValue(*it, f, at, out);
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!known.count(it.key())) {
            out.push_back(
                (where.empty() ? it.key() : where + "." + it.key()) +
                ": unknown key (the game ignores it; a misspelt field keeps its default)");
        }
    }
}

// Returns false when there is nothing to walk: a syntax error, or a root such as a list or a
// number. Callers then stop with that single problem, because the later checks look up keys in
// `doc`.
bool ParseDocument(std::string_view text, nlohmann::json& doc, Problems& out) {
    try {
        doc = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        out.push_back(std::string("not JSON: ") + e.what());
        return false;
    }
    if (!doc.is_object()) {
        out.push_back("the document is not a JSON object");
        return false;
    }
    return true;
}

}  // namespace

// Expects a header line, then rows of id, title and level with ids counting up from 1 and levels
// rising strictly from 0. Rows "1,A,0" and "2,B,10" pass; a following "3,C,10" is reported because
// 10 does not rise above 10. Cells after the third are not looked at.
Problems CheckFameTable(std::string_view text) {
    Problems out;
    const auto lines = SplitLines(text);
    if (lines.empty() || Trim(lines[0]).empty()) {
        out.push_back("line 1: the header line is missing");
        return out;
    }
    long long expectId = 1;
    long long lastLevel = -1;
    bool stopped = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string lineNo = "line " + std::to_string(i + 1);
        const std::string_view line = lines[i];
        // A line with fewer than two characters after trimming ends the table, so a lone "x"
        // counts as an end just like an empty line. Ending is no problem in itself, which lets the
        // file close with a line feed; only fuller lines after it are reported.
        if (Trim(line).size() < 2) {
            stopped = true;
            continue;
        }
        if (stopped) {
            out.push_back(lineNo + ": rows after an empty line are never read");
            continue;
        }
        const auto cells = SplitOn(line, ',');
        if (cells.size() < 3) {
            // A row that is too short does not use up an id, so the next full row is still
            // expected to carry the same one.
            out.push_back(lineNo + ": needs the cells id, fame, levelId");
            continue;
        }
        // Both start at 0, so a cell without a readable number is usually reported twice: once as
        // no integer and once by the sequence rules below.
        long long id = 0;
        long long level = 0;
        if (!ParseInt(cells[0], id)) out.push_back(lineNo + ": id is not an integer");
        if (!ParseInt(cells[2], level)) out.push_back(lineNo + ": levelId is not an integer");
        if (cells[1].empty()) out.push_back(lineNo + ": the title is empty");
        if (id != expectId) {
            out.push_back(lineNo + ": id " + std::to_string(expectId) + " expected");
        }
        if (expectId == 1 && level != 0) out.push_back(lineNo + ": the first rung starts at 0");
        if (expectId > 1 && level <= lastLevel) {
            out.push_back(lineNo + ": levelId must rise above " + std::to_string(lastLevel));
        }
        // Both values move on even after a complaint, so one mistake does not spoil the rows
        // behind it. Ids 1, 7, 3 give a single message, for the 7, and levels 0, 50, 20, 30 give
        // one for the 20.
        lastLevel = level;
        ++expectId;
    }
    if (expectId == 1) out.push_back("the table has no rows");
    return out;
}

// Trims the end only. Names are separated by commas alone, so a final line feed in the source
// would otherwise become part of the last name and CheckNameList would report it. Whitespace at
// the start or between names is kept for that check to find.
std::string PackNameList(std::string_view source) {
    while (!source.empty() && (source.back() == '\n' || source.back() == '\r' ||
                               source.back() == ' ' || source.back() == '\t')) {
        source.remove_suffix(1);
    }
    return std::string(source);
}

// Names are compared byte for byte. Empty text counts as one empty name, so it is reported even
// when `minNames` is 0.
Problems CheckNameList(std::string_view text, size_t minNames) {
    Problems out;
    const auto names = SplitOn(text, ',');
    // Holds views into `text` instead of copies, which works because the set does not outlive the
    // call.
    std::set<std::string_view> seen;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string at = "name " + std::to_string(i + 1);
        if (names[i].empty()) {
            out.push_back(at + ": empty (two commas in a row, or a comma at the end)");
            continue;
        }
        if (names[i].find_first_of(" \t\r\n") != std::string_view::npos) {
            out.push_back(at + ": holds whitespace, which the ticker would show");
        }
        // insert reports whether the name was new, so the second and later copies are named by
        // their own position and the first is left alone.
        if (!seen.insert(names[i]).second) {
            out.push_back(at + ": \"" + std::string(names[i]) + "\" appears twice");
        }
    }
    // The count is of all pieces, so empty and repeated names are included in it.
    if (names.size() < minNames) {
        out.push_back("only " + std::to_string(names.size()) + " names; at least " +
                      std::to_string(minNames) + " expected");
    }
    return out;
}

// Runs the schema walk first, then two rules a schema cannot express: placeholders inside a text
// and an even number of list items.
Problems CheckAppConfig(std::string_view text) {
    Problems out;
    nlohmann::json doc;
    if (!ParseDocument(text, doc, out)) return out;
    CheckObject(doc, kAppConfig, "", out);
    // The schema walk reports problems but does not stop the function, so types are tested again
    // before use. Testing with contains also matters because operator[] on a non-const json object
    // would add a missing key.
    if (doc.contains("localizedConfigs") && doc["localizedConfigs"].is_array()) {
        for (size_t i = 0; i < doc["localizedConfigs"].size(); ++i) {
            const auto& lc = doc["localizedConfigs"][i];
            if (!lc.is_object() || !lc.contains("configURL") || !lc["configURL"].is_string()) {
                continue;
            }
            const auto url = lc["configURL"].get<std::string>();
            // Both placeholders must occur somewhere in the text; their order and number are not
            // checked.
            if (url.find("{0}") == std::string::npos || url.find("{1}") == std::string::npos) {
                out.push_back("localizedConfigs[" + std::to_string(i) +
                              "].configURL: needs the placeholders {0} (version) and {1} (time)");
            }
        }
    }
    for (const char* list : {"trackingIOEvent", "thinkingdatEvent"}) {
        // The list is flat, with each name followed by its mapped name. Four items make two pairs,
        // three leave one name without a partner, and an empty list passes.
        if (doc.contains(list) && doc[list].is_array() && doc[list].size() % 2 != 0) {
            out.push_back(std::string(list) + ": needs pairs of event name and mapped name");
        }
    }
    return out;
}

// After the schema walk, looks at all records together: labels must differ and the ratios must fit
// into 100.
Problems CheckGameConfig(std::string_view text) {
    Problems out;
    nlohmann::json doc;
    if (!ParseDocument(text, doc, out)) return out;
    CheckObject(doc, kGameConfigGroup, "", out);
    if (doc.contains("configs") && doc["configs"].is_array()) {
        // Wider than the int fields it adds up, so the sum of many large values does not overflow
        // before it is compared.
        long long ratios = 0;
        std::set<std::string> labels;
        for (const auto& c : doc["configs"]) {
            // Entries of the wrong type were already reported by the schema walk and are passed
            // over here.
            if (!c.is_object()) continue;
            if (c.contains("labelRatio")) {
                try {
                    ratios += engine::ReadInteger<int>(c["labelRatio"]);
                } catch (const engine::JsonError&) {
                    // reported by the schema check above
                }
            }
            if (c.contains("userLabel") && c["userLabel"].is_string() &&
                !labels.insert(c["userLabel"].get<std::string>()).second) {
                out.push_back("configs: the user label \"" + c["userLabel"].get<std::string>() +
                              "\" appears twice; only the first record could ever be chosen");
            }
        }
        // Exactly 100 passes, as do smaller totals: 60 and 40 are accepted, 60 and 41 are not.
        if (ratios > 100) out.push_back("configs: the labelRatio values add up to more than 100");
    }
    return out;
}

// Splits one line at commas, where a field that begins with a quote may hold commas itself. The
// line "a,b," gives three fields, the last one empty, and an empty line gives one empty field. A
// quote that is not the first character of a field is ordinary text.
std::vector<std::string> SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    size_t i = 0;
    while (true) {
        std::string field;
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (i < line.size()) {
                // A doubled quote inside a quoted field does not end it and is kept as two
                // characters. The line "a,""b""",c therefore gives the fields a,""b"" and c. A
                // quote that is never closed runs to the end of the line.
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += "\"\"";
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.push_back(line[i]);
                ++i;
            }
            // Anything between the closing quote and the next comma stays with the field.
            while (i < line.size() && line[i] != ',') field.push_back(line[i++]);
        } else {
            while (i < line.size() && line[i] != ',') field.push_back(line[i++]);
        }
        fields.push_back(std::move(field));
        // Stepping over the comma before going round again is what gives a trailing comma its
        // empty last field.
        if (i >= line.size()) break;
        ++i;  // the comma
    }
    return fields;
}

// `languages` is the number of texts each row needs after its key; columns beyond that are
// ignored. Lines are split before quotes are looked at, so a quoted text cannot run over a line
// break.
Problems CheckLocalization(std::string_view text, size_t languages,
                           const std::vector<std::string>& requiredKeys) {
    Problems out;
    std::map<std::string, size_t> keys;
    const auto lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Empty lines are skipped wherever they stand and end nothing, unlike in the fame table.
        if (lines[i].empty()) continue;
        const std::string lineNo = "line " + std::to_string(i + 1);
        const auto fields = SplitCsvLine(lines[i]);
        if (fields.size() < languages + 1) {
            out.push_back(lineNo + ": needs a key and " + std::to_string(languages) + " texts");
            // The key of a row that is too short is not recorded, so a required key on such a row
            // is also reported as missing.
            continue;
        }
        if (fields[0].empty()) out.push_back(lineNo + ": the key is empty");
        // emplace leaves an existing entry alone, so a third copy of a key still points to the
        // line of the first.
        auto [it, inserted] = keys.emplace(fields[0], i + 1);
        if (!inserted) {
            out.push_back(lineNo + ": the key \"" + fields[0] + "\" is already on line " +
                          std::to_string(it->second));
        }
        // fields[0] is the key, so the texts start at fields[1]; the messages number them from 0,
        // which makes fields[1] "text 0".
        for (size_t k = 1; k <= languages; ++k) {
            if (fields[k].find('*') != std::string::npos) {
                out.push_back(lineNo + ": text " + std::to_string(k - 1) +
                              " holds \"*\", which the game replaces when it shows the text");
            }
        }
    }
    // Runs after all rows have been read, since a required key may stand on any line.
    for (const std::string& key : requiredKeys) {
        if (!keys.count(key)) out.push_back("the key \"" + key + "\" is missing");
    }
    return out;
}

const std::vector<std::string>& RequiredLocalizationKeys() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<std::string> keys = {
        "多少钱",        "yue",           "cashLimit",  "jine", "cashnum",
        "shuruxingming", "shuruzhanghao", "dingdanhao", "riqi",
    };
    return keys;
}

}  // namespace contentc
