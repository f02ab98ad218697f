#pragma once
// Told when the application comes back to the foreground.
namespace MorvikGames::ad {

class ApplicationStateListener {
public:
    virtual ~ApplicationStateListener() = default;
    virtual void onForeground() = 0;
};

}  // namespace MorvikGames::ad
