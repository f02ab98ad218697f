#pragma once
// Process-wide set-up of the network layer: libcurl's global state and the worker
// pool on which every web exchange runs.
//
// libcurl's global initialisation is not thread-safe, so it must happen before any
// thread can touch the network. Net::Init() does it; call it on the main thread at
// start-up before starting other threads. WebRequest::Get and HttpClient::Post call
// it themselves on first use (they are main-thread calls), so code that starts no
// threads of its own before its first request needs no explicit call.
#include <cstddef>
#include <functional>

namespace engine {

class Net {
public:
    static constexpr std::size_t kWorkerThreads = 4;

    // Initialises libcurl and starts the worker pool; does nothing when running.
    static void Init();
    // Cancels exchanges in flight (they finish with the error "cancelled"), completes
    // queued ones with that error, joins the workers and releases libcurl. Requests
    // made afterwards fail at once (their callback runs on the calling thread) until
    // Init() is called again. Main thread only.
    static void Shutdown();
    static bool IsRunning();

    // Internal, for the request classes: queues a job on the pool (Init on first use).
    // False when the network has been shut down.
    static bool Post(std::function<void()> job);
    // True while Shutdown is cancelling exchanges.
    static bool IsCancelling();
};

}  // namespace engine
