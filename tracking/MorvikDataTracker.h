#pragma once
// The game's own event tracker: turns each event into one JSON record carrying the
// device block, the event's parameters and selected fields of an ad-revenue callback,
// and posts it to the event collector. What it sends is decided by the remote
// configuration record: nothing goes out before one exists (events are dropped, not
// queued), events need its data-tracker switch and the tracker's own base events its
// base switch. A start-up record with the full device block goes out once, on the
// first frame the data-tracker switch allows it.
//
// Threads: the gates and the device blocks are main-thread work; a frame's records are
// handed to a network worker together at the end of the frame, and that worker picks
// their ad fields (under the remote record of the moment each was raised), writes
// their JSON, posts them and logs them, so a burst of events costs the frame little. Until the
// player's consent in this run the records wait (up to MaxHeldRecords; later ones are dropped) and
// go out at the end of the first frame after it.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/SingletonComponent.h"
#include "tracking/DataTracker.h"

namespace MorvikGames::Tracking {

class MorvikDataTracker : public Singleton::SingletonComponent<MorvikDataTracker>,
                          public DataTracker {
public:
    // A device block or an ad-field set: string members in the order they are sent.
    using UserBlock = std::vector<std::pair<std::string, std::string>>;

    static constexpr std::size_t MaxHeldRecords = 256;

    static constexpr const char* AtadInfoKey = "callbackInfo";
    static constexpr std::array<const char*, 5> defaultAtadInfoParameters = {
        "adsource_index", "adsource_price", "publisher_revenue", "adunit_format", "channel"};
    static constexpr const char* InitEventName = "MorvikDataTracker_Init";

    // True while the tracker's component exists; nothing is sent while false.
    static inline bool IsRegister = false;
    // The start-up record has been sent.
    static inline bool IsTrackInit = false;
    // The short block sent with every event, and the full one of the start-up record.
    static UserBlock& userInfo();
    static UserBlock& allUserInfo();

    // Start-up: reads the device ids once into both blocks, then registers the
    // tracker (creating its component) with the tracking fan-out.
    static void DoSomething();

    void init(const std::string& parameters) override;
    void trackEvent(const std::string& eventName, const std::string& label,
                    const std::optional<Params>& parameters,
                    const std::optional<Params>& adparameters) override;
    void trackLevel(const std::string& type, const std::string& level) override;

    // The tracker's own events ("Base_StartGame", "Base_Reception", "Base_Backstage").
    static void trackBase(const std::string& eventName, const std::optional<Params>& parameters);
    // Builds one record and posts it at the end of the frame; `userinfo`'s
    // "currentTimeMillis" is refreshed in place.
    static void track(const std::string& eventName, const std::optional<Params>& parameters,
                      UserBlock& userinfo, const std::optional<Params>& atadInfoParameters);
    // The record's JSON text: eventName, userInfo, parameters, atadInfoParameters.
    static std::string Record(const std::string& eventName, const Params& parameters,
                              const UserBlock& userinfo, const UserBlock& atadInfo);
    // The ad fields `atadInfoParameters` yields under the current remote record, in the
    // order they were picked: the default names first, then the record's list.
    static UserBlock PickAtadInfo(const Params& atadInfoParameters);

    // Sets `key` in place, or appends it.
    static void Set(UserBlock& block, const std::string& key, std::string value);

    // Hands the records of this frame to a worker (once the consent is given).
    static void Flush();

    void AwakeValidly() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Forgets both blocks, the start-up record and what waits (tests).
    static void ResetForTests();

private:
    bool claimed_ = false;
};

}  // namespace MorvikGames::Tracking

using MorvikGames::Tracking::MorvikDataTracker;
