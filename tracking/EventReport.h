#pragma once
// Posts the own event tracker's records to the event report endpoint (the build
// configuration's eventReportUrl).
#include <string>

#include "tracking/HttpReport.h"

namespace MorvikGames::Net {

class EventReport : public HttpReport {
public:
    // Made on first call, with the endpoint read from the build configuration then.
    static EventReport& GetInstance();
    // Posts the UTF-8 text `condition`; main thread.
    void SendEvent(const std::string& condition);

private:
    EventReport() = default;
};

}  // namespace MorvikGames::Net
