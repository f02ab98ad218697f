#pragma once
// The report collectors: own event records ("/event", JSON records) and error reports
// ("/MusicError", plain text), both inside the report frame. Every accepted record
// is stored with its arrival time, the device it names and its event name.
#include <string>
#include <string_view>

#include "tools/devserver/DevClock.h"
#include "tools/devserver/DevStore.h"
#include "tools/devserver/Reply.h"

namespace devserver {

class EventCollector {
public:
    static constexpr size_t kMaxName = 128;
    // Starts the device key of records whose device block carries no id at all.
    static constexpr const char* kIdlessDevicePrefix = "idless:";

    EventCollector(DevStore& store, Clock clock) : store_(store), clock_(std::move(clock)) {}

    // Both throw BadRequest for a wrong frame or a record that is not what the
    // collector takes.
    Reply Event(std::string_view body);
    Reply Error(std::string_view body);

private:
    DevStore& store_;
    Clock clock_;
};

}  // namespace devserver
