/*
 * Binds an idiom's characters to its cells and judges it once the placed tiles equal its blanks in
 * number. pushGrid starts with no tiles; OnFill then either shakes the wrong cells or marks the
 * whole idiom solved.
 */
#include "puzzle/Idiom.h"

#include <algorithm>

#include "puzzle/Grid.h"
#include "puzzle/Word.h"

void Idiom::pushGrid() {
    fills.clear();
    idiomChars = wordData ? wordData->units : std::u16string();
    // The shorter length wins: without word data n is 0 and no cell is touched.
    const size_t n = std::min(grids.size(), idiomChars.size());
    // A traditional form that does not line up with the characters is not used.
    const std::u16string traditionalChars = ToUtf16(traditional);
    const bool aligned = traditionalChars.size() == idiomChars.size();
    for (size_t k = 0; k < n; ++k) {
        grids[k]->OnFill(idiomChars[k], this, aligned ? traditionalChars[k] : u'\0');
        grids[k]->SetState(GridState::Static, false);
    }
}

IdiomVerdict Idiom::OnFill() {
    if (selectedChars.size() != fills.size()) return IdiomVerdict::Open;
    for (Grid* g : grids) {
        if (g->isSpaceGrid && !g->IsFillSuccess()) {
            OnFailed();
            return IdiomVerdict::Wrong;
        }
    }
    OnFildSuccess();
    return IdiomVerdict::Solved;
}

void Idiom::OnFailed() {
    for (Grid* g : grids)
        if (g->isSpaceGrid && !g->isRight) g->FailAnimation();
}

void Idiom::OnFildSuccess() {
    for (Grid* g : grids) g->SetFillSuccessHandler();
}
