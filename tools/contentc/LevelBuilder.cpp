/*
 * Generates crossword levels reproducibly, using several threads for the bulk of the work. Worker
 * threads claim level numbers from a shared counter and fill each level's own candidate slot, with
 * word indexes private to the thread. After all threads have joined, a single pass in level order
 * picks one candidate per level and makes more where none is usable. That pass has to be
 * sequential, because each choice depends on the idioms of the levels chosen before it.
 */
#include "tools/contentc/LevelBuilder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "engine/platform/Random.h"
#include "puzzle/Board.h"
#include "config/GameplayConstants.h"
#include "puzzle/GeneratedLevel.h"
#include "tools/contentc/LevelValidator.h"

namespace contentc {
namespace {

constexpr int kBoardsPerCandidate = 400;  // generator boards tried for one candidate
constexpr int kBlankDrawsPerBoard = 16;   // blank choices tried on one fitted board

// The splitmix64 mixing step. It relies on unsigned wrap-around and maps different inputs to
// different outputs, so changing any constant changes every generated level.
std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Level and attempt go in through separate mixing rounds, so level 1 attempt 2 does not simply
// mirror level 2 attempt 1. For one seed and level, two attempts never give the same value,
// because every step is reversible.
std::uint64_t StreamSeed(std::uint64_t seed, int level, int attempt) {
    std::uint64_t h = SplitMix(seed);
    h = SplitMix(h ^ static_cast<std::uint64_t>(level));
    return SplitMix(h ^ (static_cast<std::uint64_t>(attempt) << 32));
}

// Word indexes over prefixes of the table, one per pool size, built on first use.
// A board writes into the index's words, so each thread keeps its own set.
class PoolSet {
public:
    explicit PoolSet(const TempIdioms& table) : table_(table) {}

    // The returned reference stays valid while other pools are added, since each index lives
    // behind its own pointer. A pool larger than the table is cut to the table's size. Every pool
    // starts at entry 0, so a position in it is also the position in the full table, and ids from
    // different pools can be compared.
    WordIndex& Get(int pool) {
        auto& slot = pools_[pool];
        if (!slot) {
            TempIdioms prefix;
            const size_t n = std::min(table_.idioms.size(), static_cast<size_t>(pool));
            prefix.idioms.reserve(n);
            for (size_t i = 0; i < n; ++i) {
                TempIdiom t;
                t.word = table_.idioms[i].word;  // the generator needs the words only
                prefix.idioms.push_back(std::move(t));
            }
            slot = std::make_unique<WordIndex>();
            slot->Build(std::move(prefix));
        }
        return *slot;
    }

private:
    const TempIdioms& table_;
    std::map<int, std::unique_ptr<WordIndex>> pools_;
};

bool SharesIdiom(const LevelData& level, const std::multiset<int>& recent) {
    return std::any_of(level.idioms.begin(), level.idioms.end(),
                       [&](const LevelIdiomData& i) { return recent.count(i.idiomId) > 0; });
}

}  // namespace

std::optional<LevelData> MakeCandidate(WordIndex& pool, int level, const LevelPlan& plan,
                                       std::uint64_t seed, int attempt) {
    // One random stream serves both the board and the blank draws. Adding, removing or reordering
    // a draw shifts everything after it and changes the resulting levels for the same seed.
    engine::RandomGenerator random(StreamSeed(seed, level, attempt));
    Board board(pool, random);
    for (int b = 0; b < kBoardsPerCandidate; ++b) {
        board.generate(plan.idioms, level);
        auto fitted = FitBoard(board, plan.idioms);
        if (!fitted) continue;
        LevelData data;
        data.idioms.resize(fitted->words.size());
        for (size_t i = 0; i < fitted->words.size(); ++i) {
            data.idioms[i].idiomId = fitted->words[i]->id;
            data.idioms[i].grids = fitted->cells[i];
        }
        // Counts a crossing once: two four-character idioms that cross use 7 cells, not 8. The
        // blank count is worked out from that number.
        const int cells = static_cast<int>(UsedCells(data).size());
        const int spaceNum = BlankCount(plan, cells);
        for (int d = 0; d < kBlankDrawsPerBoard; ++d) {
            const std::vector<int> blanks = ChooseBlanks(fitted->cells, spaceNum, random);
            // Only the marks are redrawn; ids and cells stay as fitted. Blanks are chosen as
            // cells, so a crossing cell gets the same mark in both idioms, as ValidateLevel
            // demands.
            for (LevelIdiomData& li : data.idioms) {
                li.selectedGrids.clear();
                for (int cell : li.grids) {
                    const bool blank =
                        std::find(blanks.begin(), blanks.end(), cell) != blanks.end();
                    li.selectedGrids.push_back(blank ? 1 : 0);
                }
            }
            if (ValidateLevel(data, pool.wordsList).empty()) return data;
        }
    }
    return std::nullopt;
}

std::vector<LevelData> BuildLevels(const TempIdioms& table, const LevelBuildOptions& options,
                                   LevelBuildStats* stats) {
    const auto started = std::chrono::steady_clock::now();
    LevelBuildStats local;
    LevelBuildStats& st = stats ? *stats : local;
    st = {};
    const int levels = std::max(0, options.levels);
    const int perLevel = std::max(1, options.candidates);
    auto planFor = [&](int level) {
        LevelPlan plan = PlanForLevel(level);
        if (options.poolLimit > 0) plan.pool = std::min(plan.pool, options.poolLimit);
        return plan;
    };
    auto report = [&](const std::string& line) {
        if (options.progress) options.progress(line);
    };

    // Phase 1, parallel: candidates[level - 1][attempt], empty where no valid level came.
    std::vector<std::vector<std::optional<LevelData>>> candidates(static_cast<size_t>(levels));
    std::atomic<int> next{1};
    std::atomic<int> done{0};
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    std::string error;
    auto worker = [&]() {
        PoolSet pools(table);
        // The atomic increment hands each level to exactly one thread. Raising `failed` stops the
        // others from taking a new level, but they finish the one they are on.
        for (int level = next++; level <= levels && !failed; level = next++) {
            const LevelPlan plan = planFor(level);
            WordIndex& pool = pools.Get(plan.pool);
            if (static_cast<int>(pool.wordsList.size()) < plan.idioms) {
                std::lock_guard lock(errorMutex);
                error = "the idiom table is too small for level " + std::to_string(level);
                failed = true;
                break;
            }
            // No lock is needed: the outer vector already has its final size, and a level's slot
            // is written by the one thread that claimed it. Empty results are stored too, so an
            // index in the slot equals the attempt number.
            auto& slot = candidates[static_cast<size_t>(level - 1)];
            for (int a = 0; a < perLevel; ++a) {
                slot.push_back(MakeCandidate(pool, level, plan, options.seed, a));
            }
            ++done;
        }
    };
    const int jobs = std::clamp(options.jobs, 1, 64);
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);
    int lastShown = -1;
    while (done < levels && !failed) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const int percent = levels ? done * 100 / levels : 100;
        // Reports only when the tens change: going from 23 to 29 percent is silent, reaching 30
        // gives a line.
        if (percent / 10 != lastShown / 10) {
            lastShown = percent;
            report("levels: generated " + std::to_string(done.load()) + "/" +
                   std::to_string(levels) + " (" + std::to_string(percent) + "%)");
        }
    }
    for (auto& t : threads) t.join();
    // Reading `error` without the mutex is fine here because every thread has been joined.
    if (failed) throw LevelBuildError(error);
    st.candidates = static_cast<long long>(levels) * perLevel;

    // Phase 2, in level order: the first candidate clear of the recent levels.
    std::vector<LevelData> out;
    out.reserve(static_cast<size_t>(levels));
    std::multiset<int> recent;
    PoolSet pools(table);
    constexpr int kMaxAttempts = 2000;
    for (int level = 1; level <= levels; ++level) {
        auto& slot = candidates[static_cast<size_t>(level - 1)];
        std::optional<LevelData> chosen;
        for (auto& c : slot) {
            if (c && !SharesIdiom(*c, recent)) {
                chosen = std::move(c);
                break;
            }
        }
        const LevelPlan plan = planFor(level);
        // Attempts continue where phase 1 stopped, so with 4 candidates this starts at attempt 4.
        // Either way the lowest-numbered attempt that qualifies wins, and the limit of 2000
        // includes the phase 1 attempts.
        for (int a = perLevel; !chosen && a < kMaxAttempts; ++a) {
            auto c = MakeCandidate(pools.Get(plan.pool), level, plan, options.seed, a);
            ++st.extraCandidates;
            if (c && !SharesIdiom(*c, recent)) chosen = std::move(c);
        }
        if (!chosen) {
            throw LevelBuildError("no valid level " + std::to_string(level) + " after " +
                                  std::to_string(kMaxAttempts) + " attempts");
        }
        slot.clear();
        // The ids must be recorded before the next line moves the level into the output.
        for (const auto& i : chosen->idioms) recent.insert(i.idiomId);
        out.push_back(std::move(*chosen));
        // With a window of 20, level 20 gives drop 1 and forgets level 1, so level 21 is compared
        // with levels 2 to 20. Erasing through find removes a single occurrence, where erasing by
        // value would remove every equal id.
        const int drop = level - (options.window - 1);  // keeps the previous window - 1 levels
        if (drop >= 1) {
            for (const auto& i : out[static_cast<size_t>(drop - 1)].idioms) {
                recent.erase(recent.find(i.idiomId));
            }
        }
    }
    st.candidates += st.extraCandidates;
    st.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return out;
}

}  // namespace contentc
