// contentc: the content compiler. Builds the packed content tree the game loads
// from the dictionary data package and the sources under content/.
//
//   contentc --cedict FILE --sources DIR --out DIR [--book-frequency FILE]
//            [--film-frequency FILE] [--seed N] [--jobs N] [--levels N]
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
#include "tools/contentc/CedictEntry.h"
#include "tools/contentc/IdiomTable.h"
#include "tools/contentc/LevelBuilder.h"
#include "tools/contentc/LevelValidator.h"
#include "tools/contentc/PackedDocuments.h"
#include "tools/contentc/RankArt.h"
#include "tools/contentc/WavSynth.h"
#include "tools/contentc/WordFrequency.h"

namespace fs = std::filesystem;
using namespace contentc;

namespace {

constexpr std::uint64_t kDefaultSeed = 20261223;
constexpr int kPackedLevels = 5489;
constexpr size_t kMinNames = 100;
constexpr size_t kLanguages = 5;

struct Options {
    fs::path cedict;
    fs::path bookFrequency;
    fs::path filmFrequency;
    fs::path sources;
    fs::path out;
    std::uint64_t seed = kDefaultSeed;
    int jobs = 0;
    int levels = kPackedLevels;
};

const char* kUsage =
    "usage: contentc --cedict FILE --sources DIR --out DIR [--book-frequency FILE]\n"
    "                [--film-frequency FILE] [--seed N] [--jobs N] [--levels N]\n"
    "  --cedict FILE          dictionary data (the data package's all.js, or cedict_ts.u8)\n"
    "  --sources DIR          hand-written content sources (content/)\n"
    "  --out DIR              packed content tree to write\n"
    "  --book-frequency FILE  corpus word counts ordering the idioms (optional)\n"
    "  --film-frequency FILE  second corpus, breaks ties (optional)\n"
    "  --seed N               level generator seed (default 20261223)\n"
    "  --jobs N               generator threads (default: all cores)\n"
    "  --levels N             number of packed levels (default 5489)\n";

void Say(const std::string& line) {
    std::cout << "contentc: " << line << std::endl;
}

bool Fail(const std::string& line) {
    std::cerr << "contentc: error: " << line << std::endl;
    return false;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WriteFile(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // Write beside the target and rename, so a reader never sees half a file.
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return Fail("cannot write " + path.string());
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return Fail("cannot write " + path.string());
    }
    fs::rename(tmp, path, ec);
    if (ec) return Fail("cannot write " + path.string() + ": " + ec.message());
    return true;
}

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
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::cerr << "contentc: " << arg << " needs a value\n" << kUsage;
            return std::nullopt;
        }
        const std::string value = argv[++i];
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
    if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return o;
}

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
    if (!Report(from.string(), check(*text))) return false;
    return WriteFile(o.out / packed, *text);
}

bool PackDocuments(const Options& o) {
    bool ok = true;
    ok &= PackDocument(o, "Data/Fame.csv", "Data/Fame.csv",
                       [](std::string& t) { return CheckFameTable(t); });
    ok &= PackDocument(o, "name.txt", "name.txt", [](std::string& t) {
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
        Problems p;
        if (t.find("CC-CEDICT") == std::string::npos) {
            p.push_back("must credit the dictionary (CC-CEDICT, CC BY-SA 4.0)");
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
    if (first == rel.end() || *first != "art") return rel;
    fs::path out = "Art";
    for (auto it = std::next(first); it != rel.end(); ++it) out /= *it;
    return out;
}

// The rung art is written from these templates; they are not packed themselves.
const fs::path kRankTemplates = "art/templates";

bool PackRankArt(const Options& o) {
    const fs::path dir = o.sources / kRankTemplates;
    std::map<std::string, std::string> templates;
    for (const char* name : {"character_head", "character_body", "fame"}) {
        auto text = ReadFile(dir / (std::string(name) + ".svg"));
        if (!text) return Fail("cannot read " + (dir / (std::string(name) + ".svg")).string());
        templates[name] = *text;
    }
    auto insignia = ReadFile(dir / "insignia.part.svg");
    auto table = ReadFile(dir / "Ranks.csv");
    auto ladder = ReadFile(o.sources / "Data/Fame.csv");
    if (!insignia || !table || !ladder)
        return Fail("cannot read the rung templates in " + dir.string());
    Problems problems;
    const auto files =
        BuildRankArt(templates, {{"insignia", *insignia}}, *table, LadderTitles(*ladder), problems);
    if (!Report((dir / "Ranks.csv").string(), problems) || !files) return false;
    for (const auto& [name, svg] : *files)
        if (!WriteFile(o.out / "Art/Fame" / name, svg)) return false;
    Say("rung art: " + std::to_string(files->size()) + " pictures");
    return true;
}

// Sources with no check of their own (art and the like) are packed as they are.
bool CopyOtherSources(const Options& o) {
    static const std::set<std::string> checked = {
        "Data/Fame.csv",          "name.txt",
        "Configs/AppConfig.json", "Configs/GameConfig/GameConfig.json",
        "Localization.csv",       "Credits.txt"};
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(o.sources, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const fs::path rel = fs::relative(it->path(), o.sources);
        if (rel.filename().string().front() == '.' || checked.count(rel.generic_string())) continue;
        if (rel.generic_string().rfind(kRankTemplates.generic_string() + "/", 0) == 0) continue;
        files.push_back(rel);
    }
    if (ec) return Fail("cannot list " + o.sources.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());
    for (const fs::path& rel : files) {
        auto bytes = ReadFile(o.sources / rel);
        if (!bytes) return Fail("cannot read " + (o.sources / rel).string());
        if (!WriteFile(o.out / PackedPath(rel), *bytes)) return false;
    }
    Say("other sources: " + std::to_string(files.size()) + " files copied");
    return true;
}

bool PackSounds(const Options& o) {
    for (const std::string& name : SoundNames()) {
        const auto samples = SynthesizeSound(name);
        const auto wav = EncodeWav(samples);
        if (!WriteFile(o.out / "Sounds" / (name + ".wav"),
                       std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()))) {
            return false;
        }
    }
    Say("sounds: " + std::to_string(SoundNames().size()) + " clips");
    return true;
}

std::optional<WordFrequency> LoadFrequency(const fs::path& path) {
    if (path.empty()) return WordFrequency{};
    auto text = ReadFile(path);
    if (!text) {
        Fail("cannot read " + path.string());
        return std::nullopt;
    }
    return WordFrequency::Parse(*text);
}

std::optional<std::vector<IdiomRecord>> PackIdioms(const Options& o) {
    auto text = ReadFile(o.cedict);
    if (!text) {
        Fail("cannot read the dictionary " + o.cedict.string() +
             " (run the set-up step: npm ci --ignore-scripts)");
        return std::nullopt;
    }
    auto book = LoadFrequency(o.bookFrequency);
    auto film = LoadFrequency(o.filmFrequency);
    if (!book || !film) return std::nullopt;
    if (o.bookFrequency.empty()) Say("idioms: no frequency list given; dictionary order is used");
    try {
        const auto entries = ParseCedictData(*text);
        IdiomTableStats st;
        auto table = BuildIdiomTable(entries, *book, *film,
                                     static_cast<size_t>(GameplayConstants::CommonUse), &st);
        if (!WriteFile(o.out / "idioms.json", IdiomTableToJson(table))) return std::nullopt;
        Say("idioms: " + std::to_string(table.size()) + " entries (" +
            std::to_string(st.markedIdioms) + " marked idioms, " + std::to_string(st.setPhrases) +
            " set phrases, " + std::to_string(st.withSource) + " with a source) from " +
            std::to_string(entries.size()) + " dictionary entries");
        return table;
    } catch (const std::exception& e) {
        Fail(o.cedict.string() + ": " + e.what());
        return std::nullopt;
    }
}

bool PackLevels(const Options& o, const std::vector<IdiomRecord>& records) {
    // The marked idioms come first in the table; levels draw from them only.
    const auto marked = std::count_if(records.begin(), records.end(),
                                      [](const IdiomRecord& r) { return r.markedIdiom; });
    TempIdioms table;
    table.idioms.reserve(records.size());
    for (const IdiomRecord& r : records) table.idioms.push_back({r.pron, r.word, r.source, r.expl});
    LevelBuildOptions lo;
    lo.seed = o.seed;
    lo.levels = o.levels;
    lo.jobs = o.jobs;
    lo.progress = Say;
    lo.poolLimit = static_cast<int>(marked);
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
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto problems = ValidateLevel(levels[i], index.wordsList);
        if (!problems.empty()) {
            return Fail("level " + std::to_string(i + 1) + ": " + problems.front());
        }
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string path = LevelData::ResourcePath(static_cast<int>(i) + 1) + ".json";
        if (!WriteFile(o.out / path, engine::ToJson(levels[i]) + "\n")) return false;
    }
    char secs[32];
    std::snprintf(secs, sizeof secs, "%.1f", st.seconds);
    Say("levels: " + std::to_string(levels.size()) + " written (" + std::to_string(st.candidates) +
        " candidates, " + std::to_string(o.jobs) + " threads, " + secs + " s)");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseArgs(argc, argv);
    if (!options) return 2;
    bool ok = PackDocuments(*options);
    ok &= CopyOtherSources(*options);
    ok &= PackRankArt(*options);
    ok &= PackSounds(*options);
    const auto idioms = PackIdioms(*options);
    if (!idioms) return 1;
    ok &= PackLevels(*options, *idioms);
    return ok ? 0 : 1;
}
