#include "puzzle/Idiom.h"

#include <algorithm>

#include "game/HitManager.h"
#include "puzzle/FillManager.h"
#include "puzzle/Grid.h"
#include "puzzle/Word.h"

void Idiom::pushGrid() {
    fills.clear();
    idiomChars = wordData ? wordData->units : std::u16string();
    const size_t n = std::min(grids.size(), idiomChars.size());
    for (size_t k = 0; k < n; ++k) {
        grids[k]->OnFill(idiomChars[k], this);
        grids[k]->SetState(GridState::Static, false);
    }
}

bool Idiom::OnFill() {
    if (selectedChars.size() != fills.size()) return true;
    for (Grid* g : grids) {
        if (g->isSpaceGrid && !g->IsFillSuccess()) {
            OnFailed();
            return false;
        }
    }
    OnFildSuccess();
    return true;
}

void Idiom::OnFailed() {
    for (Grid* g : grids)
        if (g->isSpaceGrid && !g->isRight) g->FailAnimation();
}

void Idiom::OnFildSuccess() {
    HitManager::Instance()->ShowHit();
    for (Grid* g : grids) g->SetFillSuccessHandler();
    if (FillManager* fill = FillManager::Instance) fill->FillSuccess(grids);
}
