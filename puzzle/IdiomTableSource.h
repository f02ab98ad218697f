#pragma once
// The idiom table the windows look idioms up in by id: the open puzzle's, once its
// generator has read it (so a window and the board agree entry for entry); before the
// player has entered any level, the resource "idioms", read on first use and kept for
// the content root it came from.
#include "puzzle/IdiomTable.h"

class IdiomTableSource {
public:
    // Never null; an empty table when the resource is missing or unreadable (logged).
    static const IdiomTable& Current();
    // Drops the table read on first use (the content root changed under it).
    static void Reset();
};
