#pragma once
// Builds the packed levels 1..N with the game's own crossword generator.
//
// Each level follows a plan that rises with its number (more idioms, a larger
// share of blanks, a larger pool of the most common idioms). A candidate level is
// a pure function of (seed, level, attempt): its own random stream drives the
// generator board, the fit into the 9 x 9 board and the blank choice, and it is
// kept only when it passes ValidateLevel. Candidates are made in parallel; then,
// in level order, the first candidate sharing no idiom with the previous
// `window - 1` levels is taken (further attempts are made when none does). The
// output therefore depends only on the seed and the table, not on the number of
// threads.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "puzzle/LevelData.h"
#include "puzzle/LevelPlan.h"
#include "puzzle/TempIdiom.h"
#include "puzzle/WordIndex.h"

namespace contentc {

// The difficulty schedule lives with the puzzle so the game builds a level of the
// same size when it has to generate one in place of a packed level.
using ::BlankCount;
using ::LevelPlan;
using ::PlanForLevel;

struct LevelBuildOptions {
    std::uint64_t seed = 0;
    int levels = 5489;
    int jobs = 1;
    int window = 20;     // no idiom twice within this many consecutive levels
    int candidates = 4;  // candidates made per level in the parallel phase
    // Upper bound on every plan's pool (0: none); the compiler passes the number of
    // marked idioms so that levels hold idioms, not the set phrases after them.
    int poolLimit = 0;
    // Called with a line of progress text now and then (from the calling thread).
    std::function<void(const std::string&)> progress;
};

struct LevelBuildStats {
    long long candidates = 0;       // candidates made
    long long extraCandidates = 0;  // made in level order because all earlier ones clashed
    double seconds = 0;
};

class LevelBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// levels[i] is level i + 1. Throws LevelBuildError when the table is too small to
// build some level.
std::vector<LevelData> BuildLevels(const TempIdioms& table, const LevelBuildOptions& options,
                                   LevelBuildStats* stats = nullptr);

// One candidate for `level` from the stream (seed, level, attempt); nothing when
// the generator produced no valid level from that stream.
std::optional<LevelData> MakeCandidate(WordIndex& pool, int level, const LevelPlan& plan,
                                       std::uint64_t seed, int attempt);

}  // namespace contentc
