#include "engine/platform/Net.h"

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/WorkerPool.h"

namespace engine {

namespace {

struct NetState {
    std::mutex mutex;
    std::unique_ptr<WorkerPool> pool;
    bool curlReady = false;
    bool shutDown = false;  // explicit Shutdown: no implicit restart
    std::atomic<bool> cancelling{false};

    ~NetState() {
        // Exit without Shutdown(): the workers must be gone before statics are. libcurl
        // is left to the process exit, other statics it depends on may already be gone.
        cancelling = true;
        if (pool) pool->Stop();
    }
};

NetState& State() {
    static NetState state;
    return state;
}

// Called with the lock held.
void StartLocked(NetState& s) {
    if (!s.curlReady) {
        CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (rc != CURLE_OK) {
            Log::Error(std::string("Net: curl_global_init failed: ") + curl_easy_strerror(rc));
        }
        s.curlReady = true;
    }
    if (!s.pool) s.pool = std::make_unique<WorkerPool>(Net::kWorkerThreads);
}

}  // namespace

void Net::Init() {
    NetState& s = State();
    std::lock_guard lock(s.mutex);
    s.shutDown = false;
    StartLocked(s);
}

void Net::Shutdown() {
    NetState& s = State();
    std::unique_ptr<WorkerPool> pool;
    {
        std::lock_guard lock(s.mutex);
        s.shutDown = true;
        pool = std::move(s.pool);
    }
    s.cancelling = true;
    if (pool) pool->Stop();
    pool.reset();
    s.cancelling = false;
    std::lock_guard lock(s.mutex);
    if (s.curlReady) {
        curl_global_cleanup();
        s.curlReady = false;
    }
}

bool Net::IsRunning() {
    NetState& s = State();
    std::lock_guard lock(s.mutex);
    return s.pool != nullptr;
}

bool Net::Post(std::function<void()> job) {
    NetState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.shutDown) return false;
    StartLocked(s);
    return s.pool->Post(std::move(job));
}

bool Net::IsCancelling() {
    return State().cancelling.load(std::memory_order_relaxed);
}

}  // namespace engine
