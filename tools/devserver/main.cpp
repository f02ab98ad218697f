// devserver: every remote service of the game on one machine, over HTTPS on loopback.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <ctime>
#include <iostream>
#include <thread>

#include "tools/devserver/DevServer.h"
#include "tools/devserver/DevServerOptions.h"

// The exit code is 0 after help or a normal stop, 1 when an exception ends the run and 2 when the
// options are refused.
int main(int argc, char** argv) {
    using namespace devserver;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto options = DevServerOptions::Parse(args, argc > 0 ? argv[0] : "", std::cerr);
    if (!options) return 2;
    if (options->help) {
        std::cout << DevServerOptions::Usage();
        return 0;
    }

    // The stop signals are taken by one waiting thread only; the server's threads,
    // started after this, inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);  // a client that hangs up mid-reply is not a reason to die

    try {
        // Declared before the server, which holds a pointer to it, so that it is destroyed after
        // the server.
        DevLog log(options->logPath);
        DevServer::Settings settings;
        settings.dataDir = options->dataDir;
        settings.port = options->port;
        settings.docPath = options->docPath;
        settings.log = &log;
        DevServer server(std::move(settings));

        std::atomic<bool> done{false};
        std::thread waiter([&] {
            // 200 million ns, or 0.2 s. A wait that times out returns -1, matches neither signal
            // and leads back to the test of `done`.
            const timespec poll{0, 200 * 1000 * 1000};
            while (!done.load()) {
                const int sig = sigtimedwait(&stopSignals, nullptr, &poll);
                if (sig == SIGINT || sig == SIGTERM) {
                    log.Line(std::string("devserver: stopping on ") +
                             (sig == SIGINT ? "SIGINT" : "SIGTERM"));
                    // Called from the waiting thread while the main thread is inside Run().
                    server.Stop();
                    return;
                }
            }
        });

        // The port is asked of the server, not copied from the options.
        const std::string address = "https://127.0.0.1:" + std::to_string(server.Port());
        std::cout << "devserver: listening on " << address << "/ (status page)\n"
                  << "devserver: data folder " << options->dataDir << "\n"
                  << "devserver: configuration document " << options->docPath << "\n"
                  << "devserver: CA file " << server.Tls().caCert
                  << " (give it to the game: --ca-file)\n"
                  << std::flush;
        log.Line("devserver: listening on " + address);
        server.Run();
        // Must come before the join: if Run() returns without a signal, the waiter would otherwise
        // keep polling and the join would never end. With it, the join waits about 0.2 s at most.
        done.store(true);
        waiter.join();
        log.Line("devserver: stopped");
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "devserver: " << e.what() << "\n";
        return 1;
    }
}
