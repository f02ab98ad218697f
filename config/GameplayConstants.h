#pragma once
// Shared static values of the game rules: lives, coins, props, timings and the
// puzzle's content limits. The configuration controller overwrites some of them
// (MaxLives, LevelFill, the feature switches) once a configuration document is in;
// everything else keeps the initial values below for the whole run.
#include <string>

struct GameplayConstants {
    static inline int PlayId = 0;  // player id for the rankings
    // Highest level number served by its own level file; above it a random packed
    // level from levelMax up to (not including) levelNum is played.
    static inline int levelMax = 190;
    static inline int levelNum = 5490;   // one above the highest packed level file
    static inline int levelGoldNum = 0;  // coins landed in the current level
    // Size of the common-idiom prefix of the idiom table; small boards draw from it.
    static inline int CommonUse = 5560;
    static inline int FamesNum = 33;               // number of title rungs
    static inline float EndGamePopupDelay = 1.0f;  // seconds, level end -> level-end window
    static inline float TimeAwardSpecialCandiesAsync = 1.0f;  // seconds a coin flies
    static inline bool isOpenRedEnvelope = false;
    static inline bool isOpenWheel = false;
    static inline bool isOpenRank = false;
    static inline int MaxLives = 20;
    static inline int livesRefillCost = 300;  // coins
    static inline int timeToNextLife = 300;   // seconds per regenerated life
    static inline int initialCoins = 1000;
    static inline int PropsInit = 1;
    static inline int TipsPropsCost = 300;  // coins per hint prop
    static inline std::string TipsKey = "num_boosters_Tips";
    static inline bool nextLevel = false;
    static inline int hitcountdown = 3;  // seconds a combo stays open
    // A placed tile asks for a red-envelope check when a draw from 0..99 is <= this.
    static inline int LevelFill = 0;
    static inline double OpenRankInterval = 5.0;  // minutes

    // Level-end ads. From `thresholdInterval` in cash balance on, the shorter interval
    // applies and a draw above `probabilityInterval` picks a reward video instead of an
    // interstitial. The configuration replaces both.
    static inline float thresholdInterval = 98;
    static inline float probabilityInterval = 0.8f;
    static inline int currCPTime = 0;       // finished levels since the last level-end ad
    static inline int cpLevelInterval = 0;  // levels between level-end ads
};
