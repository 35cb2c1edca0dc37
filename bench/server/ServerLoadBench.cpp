// server_load_bench: 200 concurrent clients on loopback mixing login, search, upload and
// download over a catalogue of 10,000 items; bounded in operations and in time. Prints
//   clients=<n> items=<n> errors=<n> lost=<n> rps=<r> search_p50_ms=<p> search_p99_ms=<p> ...
// Options: --clients N (200), --items N (10000), --ops N per client (25), --seconds S (120).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "bench/server/BenchClient.h"
#include "server/UgcServer.h"

namespace {

using bench::BenchClient;
using bench::Json;
using Clock = std::chrono::steady_clock;

// Latencies in milliseconds, grouped by kind of operation. Client threads go through Add, which
// locks; main reads the map directly once they have been joined.
struct Stats {
    std::mutex mutex;
    std::map<std::string, std::vector<double>> latencies;
    void Add(const std::string& kind, double ms) {
        std::lock_guard lock(mutex);
        latencies[kind].push_back(ms);
    }
};

// Takes the vector by value because it sorts it. The rank is rounded to the nearest index: for 4
// values, p = 0.50 gives size_t(0.5 * 3 + 0.5) = 2, the third smallest, and p = 0.99 gives index
// 3. An empty vector yields 0.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// An acknowledged upload and the bytes sent, compared with a download after the load has ended.
struct Uploaded {
    std::string id, bytes;
};

}  // namespace

int main(int argc, char** argv) {
    int clients = 200, items = 10000, ops = 25;
    double seconds = 120;
    // Arguments are read as flag and value pairs, so a last flag without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--clients") clients = std::atoi(argv[i + 1]);
        if (a == "--items") items = std::atoi(argv[i + 1]);
        if (a == "--ops") ops = std::atoi(argv[i + 1]);
        if (a == "--seconds") seconds = std::atof(argv[i + 1]);
    }
    namespace fs = std::filesystem;
    fs::path data = fs::temp_directory_path() / ("server_load_bench_" + std::to_string(::getpid()));
    server::ServerOptions options;
    // The port is left to be chosen at start, which is why it is read back with Port() after Start
    // has succeeded.
    options.port = 0;
    options.dataFolder = data.string();
    server::UgcServer ugc(options);
    if (!ugc.Start()) {
        std::fprintf(stderr, "server_load_bench: cannot start the server\n");
        return 1;
    }
    const int port = ugc.Port();

    // The catalogue, seeded by 16 writers.
    std::atomic<int> next{0}, seedErrors{0};
    {
        std::vector<std::thread> seeders;
        for (int t = 0; t < 16; ++t)
            seeders.emplace_back([&, t] {
                BenchClient c("127.0.0.1", port);
                if (!c.Login("seeder" + std::to_string(t))) {
                    // A seeder that cannot log in has taken no numbers from the counter, so the
                    // others write its share and this counts as one error.
                    ++seedErrors;
                    return;
                }
                // The shared counter hands out each number once, whichever seeder asks. Each
                // seeder stops on its first number at or past items, so next ends somewhat above
                // items.
                for (int i; (i = next++) < items;) {
                    std::string id = c.Upload("Seed task " + std::to_string(i),
                                              "seed bytes " + std::to_string(i));
                    if (id.empty()) ++seedErrors;
                }
            });
        for (auto& s : seeders) s.join();
    }
    std::fprintf(stderr, "server_load_bench: seeded %d items (%d errors)\n", items,
                 seedErrors.load());

    // Download URLs of the catalogue, for the downloaders.
    std::vector<std::string> urls;
    {
        BenchClient c("127.0.0.1", port);
        c.Login("lister");
        // One page is enough here: the downloaders pick at random from the contents of at most 50
        // items.
        auto page = c.Call("/Catalog/SearchItems", {{"Count", 50}, {"Select", "contents"}});
        if (page)
            for (auto& item : (*page)["Items"])
                for (auto& content : item["Contents"]) urls.push_back(content.value("Url", ""));
    }

    Stats stats;
    // Starts from the seeding errors, so a faulty seed also makes the exit status non-zero.
    std::atomic<int> errors{seedErrors.load()}, requests{0};
    std::mutex uploadedMutex;
    std::vector<Uploaded> uploaded;
    // Checked between operations, so one already under way when time runs out is still finished
    // and counted.
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    const char* orders[] = {"title/NEUTRAL asc", "rating/average desc, rating/totalCount desc",
                            "rating/TotalCount desc, rating/Average desc", "lastModifiedDate desc"};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < clients; ++t)
        threads.emplace_back([&, t] {
            // Each client has its own generator, seeded from its index (1 for client 0, 7920 for
            // client 1). No lock is needed, and a client makes the same draws on each run as long
            // as its replies are the same.
            std::mt19937 rng(uint32_t(t) * 7919u + 1u);
            BenchClient c("127.0.0.1", port);
            auto t0 = Clock::now();
            bool in = c.Login("player" + std::to_string(t));
            stats.Add("login", bench::MsSince(t0));
            ++requests;
            if (!in) {
                ++errors;
                return;
            }
            std::string token;
            for (int op = 0; op < ops && Clock::now() < deadline; ++op) {
                // A draw from 0 to 99 sets the mix: 0-54 search, 55-74 download, 75-89 upload and
                // 90-99 login, or 55, 20, 15 and 10 percent.
                int pick = int(rng() % 100);
                auto begin = Clock::now();
                if (pick < 55) {
                    Json body = {{"Count", 50},
                                 {"OrderBy", orders[rng() % 4]},
                                 {"Filter", "contentType eq 'CustomTask'"},
                                 {"Select", "contents"}};
                    if (rng() % 3 == 0) body["Search"] = "task " + std::to_string(rng() % 100);
                    // About half of the searches that hold a token go on to the next page. After
                    // the last page the token is empty, so the next search starts from the
                    // beginning.
                    if (!token.empty() && rng() % 2 == 0) body["ContinuationToken"] = token;
                    auto page = c.Call("/Catalog/SearchItems", body);
                    // Recorded before the reply is checked, so failed requests are part of the
                    // percentiles too.
                    stats.Add("search", bench::MsSince(begin));
                    ++requests;
                    if (!page) {
                        ++errors;
                        continue;
                    }
                    token = page->value("ContinuationToken", "");
                } else if (pick < 75) {
                    // Without URLs the operation is used up but adds no request, latency or error.
                    if (urls.empty()) continue;
                    auto bytes = c.Download(urls[rng() % urls.size()]);
                    stats.Add("download", bench::MsSince(begin));
                    ++requests;
                    if (!bytes) ++errors;
                } else if (pick < 90) {
                    std::string bytes = "client " + std::to_string(t) + " op " + std::to_string(op);
                    std::string id = c.Upload("Bench upload " + std::to_string(t), bytes);
                    stats.Add("upload", bench::MsSince(begin));
                    // An upload counts as three requests in the rate, whether or not it succeeds,
                    // but as a single latency.
                    requests += 3;
                    if (id.empty()) {
                        ++errors;
                    } else {
                        // The lock is taken after the upload has finished, so clients do not wait
                        // for each other's transfers.
                        std::lock_guard lock(uploadedMutex);
                        uploaded.push_back({id, bytes});
                    }
                } else {
                    bool again = c.Login("player" + std::to_string(t));
                    stats.Add("login", bench::MsSince(begin));
                    ++requests;
                    if (!again) ++errors;
                }
            }
        });
    // After the joins no client thread is left, so stats and uploaded can be read below without
    // their mutexes.
    for (auto& t : threads) t.join();
    // Taken before the check below, so rps covers the client phase alone, up to its slowest
    // client. Seeding and checking add nothing to requests.
    const double elapsed = bench::MsSince(start) / 1000.0;

    // Every acknowledged upload is whole and downloadable.
    int lost = 0;
    {
        BenchClient c("127.0.0.1", port);
        c.Login("checker");
        for (auto& u : uploaded) {
            auto item = c.Call("/Catalog/GetItem", {{"Id", u.id}});
            std::optional<std::string> bytes;
            if (item && !(*item)["Item"]["Contents"].empty())
                bytes = c.Download((*item)["Item"]["Contents"][0].value("Url", ""));
            // An item that is missing, has no contents, fails to download or differs in its bytes
            // is one loss.
            if (!bytes || *bytes != u.bytes) ++lost;
        }
    }
    // The server runs inside this process and uses the data folder, so it is stopped before the
    // folder is deleted.
    ugc.Stop();
    std::error_code ec;
    fs::remove_all(data, ec);

    // The item count is the number asked for plus the acknowledged uploads: 10000 seeded and 700
    // uploaded print as 10700.
    std::printf("clients=%d items=%d errors=%d lost=%d rps=%.0f", clients,
                items + int(uploaded.size()), errors.load(), lost, double(requests) / elapsed);
    for (const char* kind : {"search", "login", "upload", "download"}) {
        // For a kind that never ran, operator[] creates an empty list and both percentiles print
        // as 0.
        auto& v = stats.latencies[kind];
        std::printf(" %s_p50_ms=%.1f %s_p99_ms=%.1f", kind, Percentile(v, 0.50), kind,
                    Percentile(v, 0.99));
    }
    std::printf("\n");
    return errors == 0 && lost == 0 ? 0 : 1;
}
