/*
 * Hands event texts to HttpPost through one shared reporter, whose endpoint is copied from the
 * build configuration on the first call, so later configuration changes do not reach it.
 */
#include "tracking/EventReport.h"

#include "config/AppConfig.h"
#include "engine/platform/Crypto.h"

namespace MorvikGames::Net {

EventReport& EventReport::GetInstance() {
    static EventReport instance = [] {
        EventReport made;
        made.severUrl = BuildTools::Config::AppConfig::Instance().eventReportUrl;
        made.timeOut = DefaultTimeOut;
        return made;
    }();
    return instance;
}

void EventReport::SendEvent(const std::string& condition) {
    HttpPost(severUrl, engine::Crypto::ToBytes(condition), timeOut);
}

}  // namespace MorvikGames::Net
