#pragma once
// What the tracking layer runs when the application starts, once the world exists:
// the object store gets its pass phrase and the error reporter installs itself.
namespace MorvikGames::Tracking {

void RunStartupHooks();
// At the end of a run: the error reporter leaves the log.
void StopStartupHooks();

}  // namespace MorvikGames::Tracking
