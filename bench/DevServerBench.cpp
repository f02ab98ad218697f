// Load figures for the devserver on loopback: 50 clients at once, each on its own
// kept-alive HTTPS connection, a fixed number of requests each. Reports requests per
// second and the 99th-percentile latency, and checks that every record posted to
// the collector was stored intact and in each client's order, and that every
// player's stored balance is the one their last reply named.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tools/devserver/DevClient.h"
#include "tools/devserver/DevServer.h"

namespace {

namespace fs = std::filesystem;
using devserver::DevClient;

constexpr int kClients = 50;
// With 50 clients this makes 10,000 requests in a run.
constexpr int kRequestsPerClient = 200;

struct LoadResult {
    double seconds = 0;
    std::vector<double> latenciesMs;
    int failures = 0;
};

// Runs `request(client index, request index, client)` from kClients threads at once;
// a request returns false when its reply was not the expected one.
LoadResult RunLoad(devserver::DevServer& server,
                   const std::function<bool(int, int, DevClient&)>& request) {
    // One list per client, sized before the threads start: each thread writes only to its own, so
    // no lock is needed.
    std::vector<std::vector<double>> latencies(kClients);
    std::atomic<int> failures{0};
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int c = 0; c < kClients; ++c) {
        threads.emplace_back([&, c] {
            DevClient client(server.Port(), server.Tls().caCert);
            // A thread reports ready once its client object exists, then spins until go is set, so
            // thread start-up stays out of the measured time.
            ready.fetch_add(1);
            while (!go.load()) std::this_thread::yield();
            // Room for all samples is taken up front, so the list does not grow between requests.
            latencies[c].reserve(kRequestsPerClient);
            for (int i = 0; i < kRequestsPerClient; ++i) {
                const auto start = std::chrono::steady_clock::now();
                if (!request(c, i, client)) failures.fetch_add(1);
                // The sample spans the whole callback, including whatever checks it makes on the
                // reply, and is recorded for failed requests too.
                latencies[c].push_back(std::chrono::duration<double, std::milli>(
                                           std::chrono::steady_clock::now() - start)
                                           .count());
            }
        });
    }
    while (ready.load() < kClients) std::this_thread::yield();
    // Read before go is set, so no request can start ahead of the clock.
    const auto start = std::chrono::steady_clock::now();
    go.store(true);
    // The threads use this function's locals by reference; all must be joined before the lists are
    // read or the function returns.
    for (auto& t : threads) t.join();
    LoadResult r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (auto& l : latencies) r.latenciesMs.insert(r.latenciesMs.end(), l.begin(), l.end());
    r.failures = failures.load();
    return r;
}

// Sorts the latencies in place and reads percentiles by index, so at least one sample is required.
// For 10,000 samples p50 is element 5000 and p99 is element min(9999, 9900) = 9900.
void Report(benchmark::State& state, LoadResult& r) {
    std::sort(r.latenciesMs.begin(), r.latenciesMs.end());
    const size_t n = r.latenciesMs.size();
    // The benchmarks are registered with UseManualTime, so this value is the reported time; server
    // start-up, logins and the checks after the load are left out.
    state.SetIterationTime(r.seconds);
    state.counters["clients"] = kClients;
    state.counters["requests"] = static_cast<double>(n);
    state.counters["req_per_s"] = static_cast<double>(n) / r.seconds;
    state.counters["p50_ms"] = r.latenciesMs[n / 2];
    state.counters["p99_ms"] = r.latenciesMs[std::min(n - 1, n * 99 / 100)];
    state.counters["failures"] = r.failures;
    if (r.failures > 0) state.SkipWithError("some replies were not the expected ones");
}

// A devserver on a free port in a throw-away data folder.
class BenchServer {
public:
    explicit BenchServer(const char* name) {
        dir_ = fs::temp_directory_path() /
               ("devserver-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
        // Clears anything an earlier process with the same id left behind, so the store starts
        // empty.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        log_ = std::make_unique<devserver::DevLog>((dir_ / "log.txt").string());
        devserver::DevServer::Settings s;
        s.dataDir = (dir_ / "data").string();
        // Port 0 lets the system pick a free port; clients ask Port() for the actual one.
        s.port = 0;
        s.docPath = std::string(IDIOM_SOURCE_DIR) + "/content/devserver/GameConfig.json";
        // The server gets a plain pointer, so log_ has to outlive server_.
        s.log = log_.get();
        server_ = std::make_unique<devserver::DevServer>(std::move(s));
        server_->Start();
    }
    ~BenchServer() {
        // The order matters: the server goes first because it holds the log pointer, then the log,
        // and the folder is removed once neither is using it.
        server_.reset();
        log_.reset();
        fs::remove_all(dir_);
    }
    devserver::DevServer& operator*() { return *server_; }

private:
    fs::path dir_;
    std::unique_ptr<devserver::DevLog> log_;
    std::unique_ptr<devserver::DevServer> server_;
};

// The text depends only on the two arguments, so the check after the load can rebuild exactly what
// was sent. Client 7 with i = 0 gives device "bench-7" and level "1".
std::string EventText(int client, int i) {
    return R"({"eventName":"Level","userInfo":{"identifier":"cn.morvik.idiomcrossword","AndroidID":"bench-)" +
           std::to_string(client) + R"(","currentTimeMillis":"0"},"parameters":{"levelId":")" +
           std::to_string(i + 1) + R"("},"atadInfoParameters":{}})";
}

void BM_Collector(benchmark::State& state) {
    for (auto _ : state) {
        BenchServer server("collector");
        LoadResult r = RunLoad(*server, [](int c, int i, DevClient& client) {
            return client.Report("/event", EventText(c, i)).status == 200;
        });
        // The limit is one above the 10,000 expected, so a record stored twice shows up as a wrong
        // count instead of being cut off.
        Report(state, r);
        // Every record stored once, byte for byte, each client's in the order sent.
        const auto stored = (*server).Store().Reports(0, kClients * kRequestsPerClient + 1);
        // next[c] is the index of the record expected next from client c. Clients may interleave
        // freely in the store, but each one's own records must come in sequence.
        std::vector<int> next(kClients, 0);
        bool intact = stored.size() == static_cast<size_t>(kClients * kRequestsPerClient);
        for (const auto& rec : stored) {
            // Drops the six characters of "bench-", so "bench-17" gives 17.
            const int c = std::stoi(rec.device.substr(6));
            intact = intact && rec.json == EventText(c, next[c]);
            ++next[c];
        }
        state.counters["intact"] = intact ? 1 : 0;
        if (!intact) state.SkipWithError("stored records differ from those sent");
    }
}
// One iteration is one full load run against a fresh server.
BENCHMARK(BM_Collector)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Routes(benchmark::State& state) {
    for (auto _ : state) {
        BenchServer server("routes");
        // Every client logs in first, as the game does, then cycles through the routes.
        for (int c = 0; c < kClients; ++c) {
            DevClient client((*server).Port(), (*server).Tls().caCert);
            client.Link("/redpacket/login/v2", {{"deviceudid", "bench-" + std::to_string(c)}},
                        "bench-" + std::to_string(c));
        }
        // The balance each client last saw; the server must end on the same one.
        std::vector<double> lastBalance(kClients, 0.0);
        // Threads share lastBalance without a lock, since client c touches only element c.
        LoadResult r = RunLoad(*server, [&lastBalance](int c, int i, DevClient& client) {
            const std::string udid = "bench-" + std::to_string(c);
            const nlohmann::json empty = nlohmann::json::object();
            DevClient::Response res;
            // The remainder picks the route, so 200 requests give each of the four routes 50 calls
            // per client.
            switch (i % 4) {
                case 0:
                    res = client.Link("/redpacket/look/ad/v2", {{"currentPassedID", -1}}, udid);
                    break;
                case 1:
                    res = client.Link("/redpacket/cash/v2", empty, udid);
                    break;
                case 2:
                    res = client.Link("/redpacket/rank",
                                      {{"userID", c + 1}, {"rankType", 1 + i % 2}}, udid);
                    break;
                default:
                    res = client.Link("/redpacket/turntable/trigger/v2", empty, udid);
                    break;
            }
            // A failed request leaves the last seen balance as it was.
            if (res.status != 200) return false;
            // Not every reply has to carry a balance; one without sumCash keeps the earlier value.
            if (res.body.find("sumCash") != std::string::npos)
                lastBalance[c] = res.Json()["sumCash"];
            return true;
        });
        Report(state, r);
        bool consistent = true;
        for (int c = 0; c < kClients; ++c) {
            const auto p = (*server).Store().FindByUdid("bench-" + std::to_string(c));
            // A player missing from the store counts as a mismatch, and p is tested before it is
            // read. The balances are compared exactly, with no tolerance.
            consistent = consistent && p && devserver::Yuan(p->balanceCents) == lastBalance[c];
        }
        state.counters["balances_match"] = consistent ? 1 : 0;
        if (!consistent)
            state.SkipWithError("a stored balance differs from the client's last reply");
    }
}
BENCHMARK(BM_Routes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
