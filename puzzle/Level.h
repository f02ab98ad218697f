#pragma once
// The level being played: its idioms in file order and its blanks, each cell index
// once, in order of first appearance.
#include <memory>
#include <vector>

#include "puzzle/Idiom.h"

struct Level {
    std::vector<std::shared_ptr<Idiom>> idioms;
    std::vector<int> selectedGrids;
};
