// contentc: the content compiler. Builds the packed content tree the game loads
// from the dictionary data package and the sources under content/.
//
//   contentc --cedict FILE --sources DIR --out DIR [--book-frequency FILE]
//            [--film-frequency FILE] [--seed N] [--jobs N] [--levels N]
//            [--coverage FILE] [--strokes DIR]
//
// Exit status: 0 when everything was written, 1 when some input was bad (each
// problem is printed), 2 for bad arguments.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config/GameplayConstants.h"
#include "engine/core/Json.h"
#include "puzzle/LevelData.h"
#include "puzzle/TempIdiom.h"
#include "puzzle/WordIndex.h"
#include "tools/contentc/AdmittedPhrases.h"
#include "tools/contentc/CedictEntry.h"
#include "tools/contentc/ExplanationTable.h"
#include "tools/contentc/IdiomTable.h"
#include "tools/contentc/LevelBuilder.h"
#include "tools/contentc/LevelValidator.h"
#include "tools/contentc/PackedDocuments.h"
#include "tools/contentc/RankArt.h"
#include "tools/contentc/ReadingCorrections.h"
#include "tools/contentc/StrokePacker.h"
#include "tools/contentc/WavSynth.h"
#include "tools/contentc/WordFrequency.h"

namespace fs = std::filesystem;
using namespace contentc;

namespace {

// Fixed, so that runs without --seed start from the same seed. The number is also written out in
// kUsage, and both must change together.
constexpr std::uint64_t kDefaultSeed = 20261223;
// Repeated as text in kUsage as well.
constexpr int kPackedLevels = 5489;
constexpr size_t kMinNames = 100;
constexpr size_t kLanguages = 5;
// Used both to find the idiom tables and to keep their folder out of the plain copy.
constexpr const char* kIdiomSources = "idioms";
// The first levels, which every player sees: the coverage line counts them apart.
constexpr int kExplainedLevels = 1000;

// An empty path means that the option was not given. ParseArgs insists on the dictionary, the
// sources and the output folder; the other paths switch optional inputs or steps on.
struct Options {
    fs::path cedict;
    fs::path bookFrequency;
    fs::path filmFrequency;
    fs::path sources;
    fs::path out;
    fs::path coverage;
    fs::path strokes;
    std::uint64_t seed = kDefaultSeed;
    // 0 stands for "not given" and is replaced by the number of cores before ParseArgs returns, so
    // later code sees at least 1.
    int jobs = 0;
    int levels = kPackedLevels;
};

const char* kUsage =
    "usage: contentc --cedict FILE --sources DIR --out DIR [--book-frequency FILE]\n"
    "                [--film-frequency FILE] [--seed N] [--jobs N] [--levels N]\n"
    "                [--coverage FILE] [--strokes DIR]\n"
    "  --cedict FILE          dictionary data (the data package's all.js, or cedict_ts.u8)\n"
    "  --sources DIR          hand-written content sources (content/)\n"
    "  --out DIR              packed content tree to write\n"
    "  --book-frequency FILE  corpus word counts ordering the idioms (optional)\n"
    "  --film-frequency FILE  second corpus, breaks ties (optional)\n"
    "  --seed N               level generator seed (default 20261223)\n"
    "  --jobs N               generator threads (default: all cores)\n"
    "  --levels N             number of packed levels (default 5489)\n"
    "  --coverage FILE        list the idioms that levels use and that have no Chinese\n"
    "                         explanation yet, in order of first use\n"
    "  --strokes DIR          the stroke data package (one JSON file per character);\n"
    "                         packs the stroke order of the idioms' characters\n";

// Also handed to the level builder as its progress callback. The endl flushes, so progress shows
// at once even through a pipe.
void Say(const std::string& line) {
    std::cout << "contentc: " << line << std::endl;
}

// The result is false in each case, so that a caller can print and give up in one statement:
// return Fail(...).
bool Fail(const std::string& line) {
    std::cerr << "contentc: error: " << line << std::endl;
    return false;
}

// Binary mode keeps the bytes as they are on disk, line ends included. An empty file gives an
// empty string; nothing is returned only when the file cannot be opened.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WriteFile(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    // The error is not looked at here: a path without a folder part gives one although nothing is
    // wrong, and a folder that is really missing makes the open below fail.
    fs::create_directories(path.parent_path(), ec);
    // Write beside the target and rename, so a reader never sees half a file.
    const fs::path tmp = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, which Windows would refuse for a
        // file that is still open.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return Fail("cannot write " + path.string());
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return Fail("cannot write " + path.string());
    }
    fs::rename(tmp, path, ec);
    if (ec) return Fail("cannot write " + path.string() + ": " + ec.message());
    return true;
}

// The whole text must be used up, so "12x" is refused. stoll throws both for text that is no
// number and for one too large for long long, and either gives false.
bool ParseNumber(const std::string& text, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

// Returns nothing (after printing why) on bad arguments.
std::optional<Options> ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Tested before the check for a value, so --help also works as the last argument.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::cerr << "contentc: " << arg << " needs a value\n" << kUsage;
            return std::nullopt;
        }
        // The options below all take one value, so the index moves past it here, once for all
        // branches.
        const std::string value = argv[++i];
        // Filled by ParseNumber inside the conditions below. A number that is malformed or out of
        // range makes its condition false, so the chain ends in the last branch: --jobs 65 is
        // reported as a bad argument.
        long long n = 0;
        if (arg == "--cedict") {
            o.cedict = value;
        } else if (arg == "--book-frequency") {
            o.bookFrequency = value;
        } else if (arg == "--film-frequency") {
            o.filmFrequency = value;
        } else if (arg == "--sources") {
            o.sources = value;
        } else if (arg == "--out") {
            o.out = value;
        } else if (arg == "--coverage") {
            o.coverage = value;
        } else if (arg == "--strokes") {
            o.strokes = value;
        } else if (arg == "--seed" && ParseNumber(value, n) && n >= 0) {
            o.seed = static_cast<std::uint64_t>(n);
        } else if (arg == "--jobs" && ParseNumber(value, n) && n >= 1 && n <= 64) {
            o.jobs = static_cast<int>(n);
        } else if (arg == "--levels" && ParseNumber(value, n) && n >= 0 && n <= 100000) {
            o.levels = static_cast<int>(n);
        } else {
            std::cerr << "contentc: bad argument " << arg << " " << value << "\n" << kUsage;
            return std::nullopt;
        }
    }
    if (o.cedict.empty() || o.sources.empty() || o.out.empty()) {
        std::cerr << "contentc: --cedict, --sources and --out are required\n" << kUsage;
        return std::nullopt;
    }
    // hardware_concurrency may return 0 when the number of cores is not known, hence the floor of
    // 1.
    if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return o;
}

// Prints each problem with the input it belongs to and returns true when there were none, so
// checking and reporting fit in one condition.
bool Report(const std::string& what, const Problems& problems) {
    for (const std::string& p : problems) Fail(what + ": " + p);
    return problems.empty();
}

// One hand-written source: read, check, write its packed copy.
bool PackDocument(const Options& o, const std::string& source, const std::string& packed,
                  const std::function<Problems(std::string&)>& check) {
    const fs::path from = o.sources / source;
    auto text = ReadFile(from);
    if (!text) return Fail("cannot read " + from.string());
    // The check gets the text by reference and may rewrite it; what it leaves behind is what gets
    // written. Nothing is written for a document with problems.
    if (!Report(from.string(), check(*text))) return false;
    return WriteFile(o.out / packed, *text);
}

bool PackDocuments(const Options& o) {
    // &= evaluates its right side even when ok is already false, unlike &&, so one run reports the
    // problems of all the documents.
    bool ok = true;
    ok &= PackDocument(o, "Data/Fame.csv", "Data/Fame.csv",
                       [](std::string& t) { return CheckFameTable(t); });
    ok &= PackDocument(o, "name.txt", "name.txt", [](std::string& t) {
        // Packed first, so that the check sees the very text that will be written.
        t = PackNameList(t);
        return CheckNameList(t, kMinNames);
    });
    ok &= PackDocument(o, "Configs/AppConfig.json", "Configs/AppConfig.json",
                       [](std::string& t) { return CheckAppConfig(t); });
    ok &=
        PackDocument(o, "Configs/GameConfig/GameConfig.json", "Configs/GameConfig/GameConfig.json",
                     [](std::string& t) { return CheckGameConfig(t); });
    ok &= PackDocument(o, "Localization.csv", "Localization.csv", [](std::string& t) {
        return CheckLocalization(t, kLanguages, RequiredLocalizationKeys());
    });
    // The dictionary's licence asks for attribution wherever its data is shown.
    ok &= PackDocument(o, "Credits.txt", "Credits.txt", [](std::string& t) {
        // Plain substring searches, which show that the words occur but not how they are used. The
        // three tests are independent, so a bare credits file gets three messages.
        Problems p;
        if (t.find("CC-CEDICT") == std::string::npos) {
            p.push_back("must credit the dictionary (CC-CEDICT, CC BY-SA 4.0)");
        }
        // The team's idiom texts are shared under a licence the credits must name.
        if (t.find("成语释义") == std::string::npos ||
            t.find("CC BY-SA 4.0") == std::string::npos) {
            p.push_back(
                "must say that the team wrote the idiom explanations (成语释义) and "
                "under which licence (CC BY-SA 4.0) they are shared");
        }
        if (t.find("hanzi-writer-data") == std::string::npos ||
            t.find("Arphic Public License") == std::string::npos) {
            p.push_back(
                "must credit the stroke data (hanzi-writer-data) and name its licence "
                "(Arphic Public License)");
        }
        return p;
    });
    if (ok) Say("documents: title table, names, configurations, localization, credits");
    return ok;
}

// Where a source file is packed: the same relative path, except that the art folder
// (lower-case, as sources are kept) becomes the "Art/..." resource folder the game reads.
fs::path PackedPath(const fs::path& rel) {
    auto first = rel.begin();
    // Compares the whole first folder name: "art/ui/a.png" becomes "Art/ui/a.png", while
    // "artwork/a.png" keeps its path.
    if (first == rel.end() || *first != "art") return rel;
    fs::path out = "Art";
    for (auto it = std::next(first); it != rel.end(); ++it) out /= *it;
    return out;
}

// The rung art is written from these templates; they are not packed themselves.
const fs::path kRankTemplates = "art/templates";

// Gathers the templates, the insignia part, the rung table and the ladder, lets BuildRankArt fill
// them in, and writes the pictures only if it reported no problem.
bool PackRankArt(const Options& o) {
    const fs::path dir = o.sources / kRankTemplates;
    std::map<std::string, std::string> templates;
    // The names serve as file names here and as keys for BuildRankArt, which starts its output
    // names with them, as in "character_head_0.svg".
    for (const char* name : {"character_head", "character_body", "fame"}) {
        auto text = ReadFile(dir / (std::string(name) + ".svg"));
        if (!text) return Fail("cannot read " + (dir / (std::string(name) + ".svg")).string());
        templates[name] = *text;
    }
    auto insignia = ReadFile(dir / "insignia.part.svg");
    auto table = ReadFile(dir / "Ranks.csv");
    // Read from the sources, not from the packed copy, so this step does not depend on
    // PackDocuments having succeeded.
    auto ladder = ReadFile(o.sources / "Data/Fame.csv");
    if (!insignia || !table || !ladder)
        return Fail("cannot read the rung templates in " + dir.string());
    Problems problems;
    const auto files =
        BuildRankArt(templates, {{"insignia", *insignia}}, *table, LadderTitles(*ladder), problems);
    // Report stands first so that its messages are printed even when there is no result.
    if (!Report((dir / "Ranks.csv").string(), problems) || !files) return false;
    for (const auto& [name, svg] : *files)
        if (!WriteFile(o.out / "Art/Fame" / name, svg)) return false;
    Say("rung art: " + std::to_string(files->size()) + " pictures");
    return true;
}

// Sources with no check of their own (art and the like) are packed as they are.
bool CopyOtherSources(const Options& o) {
    // Must name the same sources as PackDocuments. One left out here would be copied again
    // afterwards, and for name.txt the raw list would replace the packed one.
    static const std::set<std::string> checked = {
        "Data/Fame.csv",          "name.txt",
        "Configs/AppConfig.json", "Configs/GameConfig/GameConfig.json",
        "Localization.csv",       "Credits.txt"};
    std::error_code ec;
    std::vector<fs::path> files;
    // The error_code forms do not throw. An error ends the loop and is reported below, before the
    // first file is copied.
    for (auto it = fs::recursive_directory_iterator(o.sources, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const fs::path rel = fs::relative(it->path(), o.sources);
        if (rel.filename().string().front() == '.' || checked.count(rel.generic_string())) continue;
        // The slash at the end keeps a folder such as "art/templates2" from matching.
        // generic_string uses forward slashes on each platform, so the comparison works on Windows
        // too.
        if (rel.generic_string().rfind(kRankTemplates.generic_string() + "/", 0) == 0) continue;
        // The idiom sources are compiled into the idiom table, not packed.
        if (*rel.begin() == kIdiomSources) continue;
        files.push_back(rel);
    }
    if (ec) return Fail("cannot list " + o.sources.string() + ": " + ec.message());
    // Directory order is not specified. Sorting makes the order of the copies, and the file at
    // which a failing run stops, repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& rel : files) {
        auto bytes = ReadFile(o.sources / rel);
        if (!bytes) return Fail("cannot read " + (o.sources / rel).string());
        if (!WriteFile(o.out / PackedPath(rel), *bytes)) return false;
    }
    Say("other sources: " + std::to_string(files.size()) + " files copied");
    return true;
}

// Needs no input files: the clips are computed from their names and written as
// "Sounds/<name>.wav".
bool PackSounds(const Options& o) {
    for (const std::string& name : SoundNames()) {
        const auto samples = SynthesizeSound(name);
        const auto wav = EncodeWav(samples);
        // The view only borrows the bytes of `wav`, which lives until the write has returned.
        if (!WriteFile(o.out / "Sounds" / (name + ".wav"),
                       std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()))) {
            return false;
        }
    }
    Say("sounds: " + std::to_string(SoundNames().size()) + " clips");
    return true;
}

std::optional<WordFrequency> LoadFrequency(const fs::path& path) {
    // No list given is fine and gives a count of 0 for each word. A list that was named but cannot
    // be read is an error, so a mistyped path does not quietly change the order of the idioms.
    if (path.empty()) return WordFrequency{};
    auto text = ReadFile(path);
    if (!text) {
        Fail("cannot read " + path.string());
        return std::nullopt;
    }
    return WordFrequency::Parse(*text);
}

// One of the hand-kept idiom tables: read it and hand its text to the parser.
template <typename Row>
bool ReadIdiomSource(const Options& o, const std::string& name,
                     Problems (*parse)(std::string_view, std::vector<Row>&),
                     std::vector<Row>& rows) {
    const fs::path path = o.sources / kIdiomSources / name;
    auto text = ReadFile(path);
    if (!text) return Fail("cannot read " + path.string());
    // `rows` may hold the good rows even when this returns false, so callers must look at the
    // result before using them.
    return Report(path.string(), parse(*text, rows));
}

// Builds the idiom table from the dictionary, then applies the hand-kept readings and explanations
// to it, and returns it for the stroke and level steps. Nothing is returned, and idioms.json is
// not written, if any input had a problem.
std::optional<std::vector<IdiomRecord>> PackIdioms(const Options& o) {
    auto text = ReadFile(o.cedict);
    if (!text) {
        Fail("cannot read the dictionary " + o.cedict.string() +
             " (run the set-up step: npm ci --ignore-scripts)");
        return std::nullopt;
    }
    // Both lists are loaded before either is tested, so two bad paths give two messages.
    auto book = LoadFrequency(o.bookFrequency);
    auto film = LoadFrequency(o.filmFrequency);
    if (!book || !film) return std::nullopt;
    if (o.bookFrequency.empty()) Say("idioms: no frequency list given; dictionary order is used");
    std::vector<std::string> admitted;
    std::vector<ExplanationRow> explanations;
    std::vector<ReadingCorrection> readings;
    // The three tables are read even if an earlier one fails, so their problems show up together.
    bool ok = ReadIdiomSource(o, "admitted.txt", ParseAdmittedPhrases, admitted);
    ok &= ReadIdiomSource(o, "explanations.tsv", ParseExplanations, explanations);
    ok &= ReadIdiomSource(o, "readings.tsv", ParseReadingCorrections, readings);
    if (!ok) return std::nullopt;
    // An exception from any step in this block, not just from parsing, is reported under the
    // dictionary's path.
    try {
        const auto entries = ParseCedictData(*text);
        IdiomTableStats st;
        auto table =
            BuildIdiomTable(entries, *book, *film,
                            static_cast<size_t>(GameplayConstants::CommonUse), admitted, &st);
        const fs::path sources = o.sources / kIdiomSources;
        Problems unknown;
        // Admitted phrases that the table builder could not place come back in its statistics and
        // are turned into problems of admitted.txt here.
        for (const std::string& w : st.admittedUnknown) {
            unknown.push_back(w + " is no unmarked four-character dictionary entry");
        }
        size_t corrected = 0;
        ok = Report((sources / "admitted.txt").string(), unknown);
        // Runs on the finished table, so "already reads" compares with the reading the build
        // produced, not with the raw dictionary line.
        ok &= Report((sources / "readings.tsv").string(),
                     ApplyReadingCorrections(readings, table, &corrected));
        ok &=
            Report((sources / "explanations.tsv").string(), ApplyExplanations(explanations, table));
        // Last gate before the write: one stale or unknown row in any of the three tables stops
        // the build of the idioms.
        if (!ok) return std::nullopt;
        if (!WriteFile(o.out / "idioms.json", IdiomTableToJson(table))) return std::nullopt;
        Say("idioms: " + std::to_string(table.size()) + " entries (" +
            std::to_string(st.markedIdioms + st.admitted) +
            " genuine idioms in the prefix: " + std::to_string(st.markedIdioms) + " marked, " +
            std::to_string(st.admitted) + " admitted; then " + std::to_string(st.setPhrases) +
            " set phrases) from " + std::to_string(entries.size()) + " dictionary entries");
        Say("idioms: " + std::to_string(explanations.size()) + " Chinese explanations, " +
            std::to_string(corrected) + " readings corrected, " +
            std::to_string(st.loweredReadings) + " readings lowered to small letters");
        // The row order is fixed from here on, because the idiom ids in the levels are used as
        // indices into this table.
        return table;
    } catch (const std::exception& e) {
        Fail(o.cedict.string() + ": " + e.what());
        return std::nullopt;
    }
}

// How many of the idioms that levels use have a Chinese explanation, over all levels
// and over the first ones; the rest fall back to the English gloss.
bool ReportCoverage(const Options& o, const std::vector<IdiomRecord>& records,
                    const std::vector<LevelData>& levels) {
    struct Use {
        int id;
        int level;
    };
    std::vector<Use> order;  // every id once, in order of first use
    std::set<int> seen;
    size_t early = 0, earlyExplained = 0;
    // Levels are walked in order, so the first time an id turns up is its first use.
    for (size_t n = 0; n < levels.size(); ++n) {
        for (const auto& i : levels[n].idioms) {
            // insert reports false for an id seen before, so an idiom used in many levels counts
            // once.
            if (!seen.insert(i.idiomId).second) continue;
            order.push_back({i.idiomId, static_cast<int>(n) + 1});
            // n starts at 0, so this covers levels 1 to 1000. An idiom first used in level 1001
            // counts in the total but not among the early ones.
            if (static_cast<int>(n) < kExplainedLevels) {
                ++early;
                if (records[static_cast<size_t>(i.idiomId)].explained) ++earlyExplained;
            }
        }
    }
    const size_t explained =
        static_cast<size_t>(std::count_if(order.begin(), order.end(), [&](const Use& u) {
            return records[static_cast<size_t>(u.id)].explained;
        }));
    const auto percent = [](size_t part, size_t whole) {
        char text[16];
        // 1 of 8 prints as "12.5%". With nothing to count the share is given as 100.0%, which also
        // avoids dividing by zero.
        std::snprintf(
            text, sizeof text, "%.1f%%",
            whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 100.0);
        return std::string(text);
    };
    // With --levels 200 the line reads "levels 1-200" and does not claim a thousand.
    const int firstLevels = std::min(kExplainedLevels, static_cast<int>(levels.size()));
    Say("coverage: " + std::to_string(explained) + " of the " + std::to_string(order.size()) +
        " idioms in levels have a Chinese explanation (" + percent(explained, order.size()) +
        "); levels 1-" + std::to_string(firstLevels) + ": " + std::to_string(earlyExplained) +
        " of " + std::to_string(early) + " (" + percent(earlyExplained, early) +
        "); the others show the English gloss");
    // The summary is printed in any case; the list is written only when --coverage names a file.
    if (o.coverage.empty()) return true;
    std::string out =
        "# id\tword\tfirst level\tEnglish gloss: idioms in levels without a Chinese explanation\n";
    // Keeps the order of first use, so the idioms that players meet soonest stand at the top of
    // the list.
    for (const Use& u : order) {
        const IdiomRecord& r = records[static_cast<size_t>(u.id)];
        if (r.explained) continue;
        out += std::to_string(u.id) + "\t" + r.word + "\t" + std::to_string(u.level) + "\t" +
               r.expl + "\n";
    }
    return WriteFile(o.coverage, out);
}

bool PackLevels(const Options& o, const std::vector<IdiomRecord>& records) {
    // The genuine idioms come first in the table; levels draw from them only.
    const auto genuine = std::count_if(records.begin(), records.end(),
                                       [](const IdiomRecord& r) { return r.genuine; });
    TempIdioms table;
    // Rows are added in the order of `records`, so a row number means the same idiom in both
    // tables. ReportCoverage relies on that when it looks up idiom ids.
    table.idioms.reserve(records.size());
    for (const IdiomRecord& r : records)
        table.idioms.push_back({r.pron, r.word, r.source, r.expl, r.gloss});
    LevelBuildOptions lo;
    lo.seed = o.seed;
    lo.levels = o.levels;
    lo.jobs = o.jobs;
    lo.progress = Say;
    // The count of genuine rows doubles as a limit on the row number, which is right only while
    // those rows form an unbroken run at the start of the table.
    lo.poolLimit = static_cast<int>(genuine);
    LevelBuildStats st;
    std::vector<LevelData> levels;
    try {
        levels = BuildLevels(table, lo, &st);
    } catch (const std::exception& e) {
        return Fail(std::string("levels: ") + e.what());
    }
    // Checked once more against the whole table, exactly as the files will be read.
    WordIndex index;
    index.Build(table);
    // The whole set is validated before the first file is written, so a bad level stops the step
    // without leaving a mix of new and old levels. Only the first problem of the first bad level
    // is printed.
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto problems = ValidateLevel(levels[i], index.wordsList);
        if (!problems.empty()) {
            return Fail("level " + std::to_string(i + 1) + ": " + problems.front());
        }
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        // Level numbers start at 1, so levels[0] is written to the path of level 1.
        const std::string path = LevelData::ResourcePath(static_cast<int>(i) + 1) + ".json";
        if (!WriteFile(o.out / path, engine::ToJson(levels[i]) + "\n")) return false;
    }
    char secs[32];
    std::snprintf(secs, sizeof secs, "%.1f", st.seconds);
    Say("levels: " + std::to_string(levels.size()) + " written (" + std::to_string(st.candidates) +
        " candidates, " + std::to_string(o.jobs) + " threads, " + secs + " s)");
    // A coverage list that cannot be written makes the step fail, though the levels are already in
    // place by then.
    return ReportCoverage(o, records, levels);
}

// The licence of the stroke data asks that its text travel unaltered with every copy.
constexpr const char* kStrokeLicence = "ARPHICPL.TXT";

bool PackStrokeOrder(const Options& o, const std::vector<IdiomRecord>& records) {
    // Stroke data is optional: without --strokes the step counts as done and writes nothing.
    if (o.strokes.empty()) return true;
    // Read first because it also shows whether the package is there. With a wrong folder
    // PackStrokes would merely list each character as missing, and the step would succeed with an
    // empty table.
    const auto licence = ReadFile(o.strokes / kStrokeLicence);
    if (!licence)
        return Fail("the stroke data package is not installed: " +
                    (o.strokes / kStrokeLicence).string() +
                    " is missing (run the set-up step: npm ci --ignore-scripts)");
    // Both scripts: the explanation window writes the character as it is shown.
    std::vector<std::string> words;
    words.reserve(2 * records.size());
    for (const IdiomRecord& r : records) {
        words.push_back(r.word);
        // Shared characters do no harm, since CharactersOf gathers them in a set.
        if (!r.traditional.empty()) words.push_back(r.traditional);
    }
    Problems problems;
    const StrokePack pack = PackStrokes(o.strokes, CharactersOf(words), problems);
    // Unreadable files stop the step here. Characters without a file do not count as problems and
    // are only listed at the end.
    if (!Report(o.strokes.string(), problems)) return false;
    // The step succeeds only when both the table and its licence text have been written.
    if (!WriteFile(o.out / (std::string(StrokeTable::kResourcePath) + ".bin"), pack.bytes) ||
        !WriteFile(o.out / "Licenses" / kStrokeLicence, *licence))
        return false;
    Say("strokes: " + std::to_string(pack.packed) + " characters, " +
        std::to_string(pack.bytes.size()) + " bytes");
    if (!pack.missing.empty()) {
        std::string list;
        for (const std::string& c : pack.missing) list += c;
        Say("strokes: " + std::to_string(pack.missing.size()) +
            " characters have no stroke data (their tap shows a tip): " + list);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseArgs(argc, argv);
    // Bad arguments end the run before anything is read or written.
    if (!options) return 2;
    bool ok = PackDocuments(*options);
    // &= lets the later steps run after a failure, so one run shows as many problems as it can.
    // The rung art comes after this copy, so a drawn picture replaces a copied one with the same
    // path.
    ok &= CopyOtherSources(*options);
    ok &= PackRankArt(*options);
    ok &= PackSounds(*options);
    const auto idioms = PackIdioms(*options);
    // Strokes and levels are both built from the idiom table, so there is nothing left to do
    // without it.
    if (!idioms) return 1;
    ok &= PackStrokeOrder(*options, *idioms);
    ok &= PackLevels(*options, *idioms);
    return ok ? 0 : 1;
}
