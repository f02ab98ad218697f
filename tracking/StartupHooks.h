#pragma once
// What the tracking layer runs when the application starts, once the world exists:
// the object store gets its pass phrase, the error reporter and the own event tracker
// install themselves, and the configuration controller's tracking hook is filled.
namespace MorvikGames::Tracking {

void RunStartupHooks();
// At the end of a run: the error reporter leaves the log and the hook is emptied.
void StopStartupHooks();

}  // namespace MorvikGames::Tracking
