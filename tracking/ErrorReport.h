#pragma once
// Forwards errors and exceptions written to the engine log to the error report
// endpoint (the build configuration's errorReportUrl), once the remote configuration
// record is in and switches reports on.
//
// Threads: the engine calls log subscribers on the logging thread. A message from the
// main thread is handled at once; one from another thread is queued (up to
// MaxQueuedErrors; more are dropped) with the time it was logged and handled on the
// main thread through the main-thread dispatcher, so configuration and report state
// are only ever touched there. What the report channel itself logs is never reported.
//
// Gates: two error records less than messageUpdateSendInterval seconds apart (steady
// clock, measured when they were logged) send only the first; a condition or a
// (non-empty) stack trace already reported is not reported again. At most MaxReportedErrors reports
// are remembered; the oldest is forgotten first.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Log.h"

namespace MorvikGames::Net {

class ErrorReport {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr float messageUpdateSendInterval = 0.1f;
    static constexpr int timeOut = 5000;
    static constexpr std::size_t MaxReportedErrors = 256;
    static constexpr std::size_t MaxQueuedErrors = 64;

    // Start-up, on the main thread: Init, subscribe to the log, then log
    // "错误日志汇报系统初始化". Running it again re-initialises and keeps one subscription.
    static void DoSomething();
    // Forgets what was reported and builds the device block that heads every report.
    static void Init();
    // The log subscriber.
    static void CSLogErrorHandler(const std::string& condition, const std::string& stackTrace,
                                  engine::LogLevel type);
    // Main thread: one error record seen now (see the gates above).
    static void AddError(const std::string& condition, const std::string& stackTrace);
    static void HttpPost(const std::string& url, const std::string& payload, int timeOut);

    static const std::string& userInfo();

    // Unsubscribes and drops every state (tests).
    static void Uninstall();
    // Replaces the steady clock (tests); an empty function restores it.
    static void SetClock(std::function<Clock::time_point()> now);
};

}  // namespace MorvikGames::Net
