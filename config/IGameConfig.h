#pragma once
// The operations every configuration record offers to the rest of the game.
#include <string>
#include <vector>

namespace MorvikGames::Config {

class IGameConfig {
public:
    virtual ~IGameConfig() = default;

    // Label of the user group this record serves.
    virtual std::string getUserLabel() const = 0;
    // Share in percent of new players assigned to this group.
    virtual int getLabelRatio() const = 0;
    // Seconds between periodic ad preloads.
    virtual int getAdLoadInterval() const = 0;
    virtual bool shouldPreloadAdBeforeShow() const = 0;
    virtual bool shouldPreloadAdAfterClose() const = 0;
    virtual bool shouldPreLoadBeforeCheck() const = 0;
    virtual bool shouldOpenErrorReport() const = 0;
    virtual bool shouldOpenDataTracker() const = 0;
    virtual bool shouldOpenDataTrackerBase() const = 0;
    virtual bool shouldOpenThinkingDataTracker() const = 0;
    virtual bool shouldOpenADManualLoad() const = 0;
    virtual bool getShowAtadInfoParameters() const = 0;
    virtual std::vector<std::string> getAtadInfoParameters() const = 0;
};

}  // namespace MorvikGames::Config
