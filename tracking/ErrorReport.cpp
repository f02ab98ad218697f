/*
 * Posts errors seen in the engine log to the configured address, thinned out by time and by
 * content. DoSomething has to run on the main thread: it notes that thread, builds the device text
 * and subscribes CSLogErrorHandler to the log. Errors logged on the main thread are handled at
 * once, while those from other threads are queued and drained there through the dispatcher. Both
 * ways meet in AddErrorAt, which decides whether an error is new and posts it.
 */
#include "tracking/ErrorReport.h"

#include <atomic>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "config/AppConfig.h"
#include "config/GameConfigHelper.h"
#include "engine/platform/Application.h"
#include "engine/platform/Crypto.h"
#include "support/MainThreadDispatcher.h"
#include "tracking/DeviceUtils.h"
#include "tracking/GamePlugin.h"
#include "tracking/HttpReport.h"

namespace MorvikGames::Net {
namespace {

using Clock = ErrorReport::Clock;

struct QueuedError {
    std::string condition;
    std::string stackTrace;
    Clock::time_point at;
};

// The first group is touched without the lock and so belongs to the main thread, apart from the
// atomic id. The lock guards the queue, the drain flag, the dispatcher and the clock.
struct State {
    // Main-thread state.
    std::map<std::string, std::string> errDic;
    std::deque<std::string> reportOrder;  // keys of errDic, oldest first
    std::string userInfo;
    Clock::time_point lastPostTime = Clock::time_point::min();
    // Tells whether lastPostTime holds a real time. Without it the first subtraction would start
    // from time_point::min() and overflow.
    bool hasPosted = false;
    int subscription = 0;
    std::atomic<std::thread::id> mainThread;  // read by logging threads

    // Shared with logging threads.
    std::mutex lock;
    std::vector<QueuedError> queued;
    // True from the moment a drain is to be enqueued until it runs, so a burst of errors enqueues
    // one and not one per error.
    bool drainQueued = false;
    engine::Ref<MorvikGames::Thread::MainThreadDispatcher> dispatcher;
    std::function<Clock::time_point()> now;
};

State& S() {
    static State state;
    return state;
}

// The clock function runs under the lock, which is not recursive, so it must not log an error or
// call SetClock.
Clock::time_point Now() {
    std::lock_guard guard(S().lock);
    return S().now ? S().now() : Clock::now();
}

std::string LocalTimeText() {
    const std::time_t t = std::time(nullptr);
    // Starts empty, so a failed time conversion gives an empty text.
    char text[32] = "";
    // Main thread only, so the shared result of localtime is safe here.
    if (const std::tm* local = std::localtime(&t))
        std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", local);
    return text;
}

void AddErrorAt(const std::string& condition, const std::string& stackTrace, Clock::time_point at) {
    State& s = S();
    const bool spaced =
        !s.hasPosted ||
        at - s.lastPostTime >= std::chrono::duration<float>(ErrorReport::messageUpdateSendInterval);
    // Moves on for dropped errors too, so a steady stream stays muted until a full interval passes
    // without one. With an interval of 1 s, errors at 0, 0.6 and 1.2 s give one report, as each
    // gap is only 0.6 s.
    s.lastPostTime = at;
    s.hasPosted = true;
    if (!spaced || s.errDic.count(condition)) return;
    // Most engine errors carry no stack text; an empty one says nothing about which
    // error this is, so it never marks an error as already reported.
    if (!stackTrace.empty())
        for (const auto& [key, trace] : s.errDic)
            if (trace == stackTrace) return;
    // Makes room by forgetting the oldest condition, which may then be reported again. The map and
    // the order list must hold the same keys; the duplicate test above keeps a key from being
    // listed twice.
    if (s.errDic.size() >= ErrorReport::MaxReportedErrors) {
        s.errDic.erase(s.reportOrder.front());
        s.reportOrder.pop_front();
    }
    s.errDic[condition] = stackTrace;
    s.reportOrder.push_back(condition);

    const std::string text = s.userInfo + "\nTime:" + LocalTimeText() +
                             "\nErrorCondition:" + condition + "\nErrorStackTrace" + stackTrace +
                             "\n";
    // Held over the log line and the post. It pairs with the InReportChannel() test in
    // CSLogErrorHandler, which keeps reporting from reporting itself.
    HttpReport::ChannelScope scope;
    engine::Log::Info("错误日志汇报:" + text);
    ErrorReport::HttpPost(BuildTools::Config::AppConfig::Instance().errorReportUrl, text,
                          ErrorReport::timeOut);
}

// Main thread: the configuration decides whether errors are reported at all.
void Consider(const std::string& condition, const std::string& stackTrace, Clock::time_point at) {
    auto config = Config::GameConfigHelper::_Instance;
    if (!config || !config->shouldOpenErrorReport()) return;
    AddErrorAt(condition, stackTrace, at);
}

// Main thread: handles what logging threads queued, oldest first.
void DrainQueued() {
    // The queue is swapped out under the lock and handled after its release, because an error
    // logged during handling re-enters CSLogErrorHandler, which takes the same lock.
    std::vector<QueuedError> batch;
    {
        std::lock_guard guard(S().lock);
        batch.swap(S().queued);
        S().drainQueued = false;
    }
    for (const auto& e : batch) Consider(e.condition, e.stackTrace, e.at);
}

}  // namespace

void ErrorReport::DoSomething() {
    State& s = S();
    s.mainThread = std::this_thread::get_id();
    Init();
    {
        // Made here, on the main thread, so logging threads only ever enqueue on it.
        auto* dispatcher = MorvikGames::Thread::MainThreadDispatcher::Instance();
        std::lock_guard guard(s.lock);
        s.dispatcher = dispatcher;
        s.drainQueued = false;
    }
    // Drops an earlier subscription, so that a second call does not have each error handled twice.
    if (s.subscription) engine::Log::Unsubscribe(s.subscription);
    s.subscription = engine::Log::Subscribe(&CSLogErrorHandler);
    engine::Log::Info("错误日志汇报系统初始化");
}

void ErrorReport::Init() {
    State& s = S();
    // Forgetting the known errors lets each be reported once more after a new start.
    s.errDic.clear();
    s.reportOrder.clear();
    std::string idfa;
    try {
        idfa = Utils::DeviceUtils::getDeviceIdfa();
    } catch (const std::exception&) {
        // An id that cannot be read is empty in the report.
    }
    s.userInfo = "APPIdentifier:" + engine::Application::Identifier() +
                 "\nAppVersion:" + engine::Application::Version() +
                 "\nUDID:" + Utils::DeviceUtils::getDeviceUDID() + "\nIDFA:" + idfa +
                 "\nIMEI:" + GamePlugin::GetIMEI();
}

void ErrorReport::CSLogErrorHandler(const std::string& condition, const std::string& stackTrace,
                                    engine::LogLevel type) {
    if (type != engine::LogLevel::Error && type != engine::LogLevel::Exception) return;
    if (HttpReport::InReportChannel()) return;
    State& s = S();
    // Taken when the error is logged, so the spacing test does not depend on how long it waits in
    // the queue.
    const Clock::time_point at = Now();
    if (std::this_thread::get_id() == s.mainThread.load()) {
        // Queued errors are older and go first. A drain still pending then finds the queue empty
        // or holding only later errors.
        DrainQueued();
        Consider(condition, stackTrace, at);
        return;
    }
    MorvikGames::Thread::MainThreadDispatcher* dispatcher = nullptr;
    {
        std::lock_guard guard(s.lock);
        // When the queue is full the new error is dropped and the older ones are kept.
        if (s.queued.size() >= MaxQueuedErrors) return;
        s.queued.push_back({condition, stackTrace, at});
        if (s.drainQueued) return;
        dispatcher = s.dispatcher.Get();
        // Stays false without a dispatcher, so the next error tries again. Until then the queue
        // waits for an error on the main thread to drain it.
        s.drainQueued = dispatcher != nullptr;
    }
    if (dispatcher) dispatcher->Enqueue(std::function<void()>(&DrainQueued));
}

// Skips the configuration test that logged errors go through, but not the spacing and duplicate
// tests. It uses unlocked state, so call it on the main thread.
void ErrorReport::AddError(const std::string& condition, const std::string& stackTrace) {
    AddErrorAt(condition, stackTrace, Now());
}

void ErrorReport::HttpPost(const std::string& url, const std::string& payload, int timeOut_) {
    HttpReport::HttpPost(url, engine::Crypto::ToBytes(payload), timeOut_);
}

const std::string& ErrorReport::userInfo() {
    return S().userInfo;
}

void ErrorReport::Uninstall() {
    State& s = S();
    if (s.subscription) engine::Log::Unsubscribe(s.subscription);
    s.subscription = 0;
    s.errDic.clear();
    s.reportOrder.clear();
    s.userInfo.clear();
    s.hasPosted = false;
    // The default id matches no running thread, so a late handler call takes the queue path, where
    // the cleared dispatcher keeps it from enqueuing a drain.
    s.mainThread = std::thread::id();
    std::lock_guard guard(s.lock);
    s.queued.clear();
    s.drainQueued = false;
    s.dispatcher.Reset();
}

// An empty function brings back Clock::now(). Uninstall leaves the clock set here in place.
void ErrorReport::SetClock(std::function<Clock::time_point()> now) {
    std::lock_guard guard(S().lock);
    S().now = std::move(now);
}

}  // namespace MorvikGames::Net
