#pragma once
// What an adapter reports about a shown ad. The game grants rewards on close.
#include <string>

#include "ad/AdLoadListener.h"

namespace MorvikGames::ad {

class AdShowListener {
public:
    TTListenerParams1 onAdClickedListener;
    TTListenerParams1 onAdShowListener;
    TTListenerParams1 onDissmissListener;
    TTListenerParams2 onErrorListener;
    TTListenerParams1 onCompleteListener;
    TTListenerParams1 onCloseListener;

    // The player tapped the ad.
    void onAdClicked(const std::string& codeID);
    // The ad is on screen.
    void onAdShow(const std::string& codeID);
    // The ad went away without being closed normally.
    void onDissmiss(const std::string& codeID);
    // The show failed.
    void onError(const std::string& codeID, const std::string& message);
    // A reward video played to its end.
    void onComplete(const std::string& codeID);
    // The player closed the ad.
    void onClose(const std::string& codeID);
};

}  // namespace MorvikGames::ad
