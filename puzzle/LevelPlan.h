#pragma once
// How hard level n is: how many idioms, what share of the cells are blanks and how
// far into the table of common idioms it may draw. The content compiler writes the
// packed levels to this schedule; the game follows it when it must generate a level.

struct LevelPlan {
    int idioms = 2;           // idioms on the board
    double blankShare = 0.3;  // blanks as a share of the level's cells
    int pool = 400;           // draws only from ids below this (the most common idioms)
};

LevelPlan PlanForLevel(int level);

// Blanks for a level of `cells` distinct cells: the plan's share, at least one
// per idiom, and never all cells.
int BlankCount(const LevelPlan& plan, int cells);
