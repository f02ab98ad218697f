#pragma once
// Lets a scene control ask for sounds: its click handlers call Play / PlayLooped /
// Stop, which forward to the sound service. An empty name means this object's name.
#include <string>

#include "engine/core/Component.h"

class PlaySound : public engine::Component {
public:
    void Play(const std::string& soundName = "");
    void PlayLooped(const std::string& soundName = "");
    void Stop(const std::string& soundName = "");

private:
    const std::string& NameOr(const std::string& soundName) const;
};
