/*
 * Holds one set of configuration values as plain fields and exposes them through the virtual
 * getters of IGameConfig. The JSON reader fills the fields by name from the list at the bottom,
 * and code that knows only the interface reads them through the getters. A record made without a
 * document is usable too, since its scalar and text fields have initial values and its list starts
 * empty.
 */
#pragma once
// The standard configuration record: one stored field behind each IGameConfig
// operation. Fields map to JSON keys of the same name; absent keys keep these defaults.
#include <string>
#include <vector>

#include "config/IGameConfig.h"
#include "engine/core/Json.h"

namespace MorvikGames::Config {

class DefaultGameConfig : public IGameConfig {
public:
    // ConfigManager saves the chosen record's label in the settings and selects by it on the next
    // load, so a stored label can outlive the document it came from.
    std::string userLabel = "UserA";
    int labelRatio = 100;
    int adLoadInterval = 4;  // seconds; 0 or less: one preload only
    bool preloadAdBeforeShow = false;
    bool preloadAdAfterClose = false;
    bool preloadBeforeCheck = false;
    bool openErrorReport = false;
    bool openDataTracker = false;
    bool openDataTrackerBase = false;
    bool openThinkingDataTracker = false;
    bool openManualADLoad = false;
    std::vector<std::string> atadInfoParameters;
    bool showAtadInfoParameters = false;

    std::string getUserLabel() const override { return userLabel; }
    int getLabelRatio() const override { return labelRatio; }
    int getAdLoadInterval() const override { return adLoadInterval; }
    bool shouldPreloadAdBeforeShow() const override { return preloadAdBeforeShow; }
    bool shouldPreloadAdAfterClose() const override { return preloadAdAfterClose; }
    bool shouldPreLoadBeforeCheck() const override { return preloadBeforeCheck; }
    bool shouldOpenErrorReport() const override { return openErrorReport; }
    bool shouldOpenDataTracker() const override { return openDataTracker; }
    bool shouldOpenDataTrackerBase() const override { return openDataTrackerBase; }
    bool shouldOpenThinkingDataTracker() const override { return openThinkingDataTracker; }
    bool shouldOpenADManualLoad() const override { return openManualADLoad; }
    bool getShowAtadInfoParameters() const override { return showAtadInfoParameters; }
    // Returns a copy, so a caller may change the list without touching the record.
    std::vector<std::string> getAtadInfoParameters() const override { return atadInfoParameters; }
};

// The field list shared by every record derived from DefaultGameConfig.
#define MORVIK_DEFAULT_GAME_CONFIG_FIELDS                                            \
    userLabel, labelRatio, adLoadInterval, preloadAdBeforeShow, preloadAdAfterClose, \
        preloadBeforeCheck, openErrorReport, openDataTracker, openDataTrackerBase,   \
        openThinkingDataTracker, openManualADLoad, atadInfoParameters, showAtadInfoParameters

// A new field must also be added to the macro's list, or documents cannot set it.
ENGINE_JSON_RECORD(DefaultGameConfig, MORVIK_DEFAULT_GAME_CONFIG_FIELDS)

}  // namespace MorvikGames::Config
