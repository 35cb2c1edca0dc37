// server_kill_bench: the stand-in server (its own process) is killed with SIGKILL while 8
// clients upload, 50 times, and started again each time. Every item it acknowledged must be
// whole and downloadable, and every item it lists must have its content. Prints
//   kills=<n> acknowledged=<n> lost=<n> half_written=<n>
// Options: --kills N (50).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "bench/server/BenchClient.h"

namespace {

using bench::BenchClient;
using bench::Json;

// Returns the child's pid at once, before the server listens, so main calls WaitUntilServing
// before it sends anything.
pid_t StartServer(const std::string& data, int port) {
    pid_t pid = fork();
    if (pid == 0) {
        // The server's output goes to /dev/null, which keeps the bench's own result line easy to
        // read from stdout.
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::string p = std::to_string(port);
        execl(UGC_SERVER_PATH, "ugc_server", "--port", p.c_str(), "--data", data.c_str(),
              (char*)nullptr);
        // Reached when execl fails. Without it the child would return into main as a second copy
        // of the bench; _exit also skips the exit handlers and stdio buffers copied from the
        // parent.
        _exit(127);
    }
    return pid;
}

// Polls with a real search request. Any HTTP reply counts, whatever its status, because the result
// tests true once a response has arrived. The pauses alone give the server about 4 seconds (200
// tries of 20 ms), and connection timeouts can add to that.
bool WaitUntilServing(int port) {
    for (int i = 0; i < 200; ++i) {
        httplib::Client c("127.0.0.1", port);
        c.set_connection_timeout(0, 100000);
        if (auto r = c.Post("/Catalog/SearchItems", "{}", "application/json"); r) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// A port nothing listens on now: bound, read back and closed again.
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The zeroed sin_port lets the kernel pick a free port, which getsockname then reads back.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// An upload the server answered with an id, kept with the exact bytes sent so that the final check
// can compare them.
struct Acked {
    std::string id, bytes;
};

}  // namespace

int main(int argc, char** argv) {
    int kills = 50;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--kills") kills = std::atoi(argv[i + 1]);
    namespace fs = std::filesystem;
    fs::path data = fs::temp_directory_path() / ("server_kill_bench_" + std::to_string(getpid()));
    const int port = FreePort();
    // The fixed seed gives the same series of kill delays on each run.
    std::mt19937 rng(12345);
    std::vector<Acked> acked;
    std::mutex ackedMutex;

    // Each round starts a new server on the same folder and port, so it must come up from whatever
    // the last kill left on disk.
    for (int round = 0; round < kills; ++round) {
        pid_t pid = StartServer(data.string(), port);
        if (!WaitUntilServing(port)) {
            std::fprintf(stderr, "server_kill_bench: the server did not start\n");
            kill(pid, SIGKILL);
            return 1;
        }
        std::atomic<bool> stop{false};
        std::vector<std::thread> uploaders;
        for (int t = 0; t < 8; ++t)
            uploaders.emplace_back([&, t] {
                BenchClient c("127.0.0.1", port);
                // Limits how long an upload waits for a dead server, and with it how long the join
                // below can take.
                c.http.set_read_timeout(2);
                if (!c.Login("uploader" + std::to_string(t))) return;
                for (int n = 0; !stop; ++n) {
                    // Round, uploader and n make each payload unique, so content swapped between
                    // two items shows up as a mismatch. The padding varies the size: n = 3 adds
                    // 1536 bytes and n = 7 adds none.
                    std::string bytes = "round " + std::to_string(round) + " uploader " +
                                        std::to_string(t) + " n " + std::to_string(n) +
                                        std::string(size_t(n % 7) * 512, 'x');
                    std::string id = c.Upload("Kill test", bytes);
                    if (id.empty()) continue;  // not acknowledged: the server may have died
                    std::lock_guard lock(ackedMutex);
                    acked.push_back({id, bytes});
                }
            });
        // Waits 50 to 299 ms, so the kill lands at varying points of the uploads.
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + rng() % 250));
        // SIGKILL cannot be caught, so the server gets no chance to flush or tidy up.
        kill(pid, SIGKILL);
        // Reaps the process and makes sure it is gone before the next round reuses its port and
        // folder.
        waitpid(pid, nullptr, 0);
        // Set after the kill, so the uploaders are still sending when the server dies. They must
        // be joined before the round ends, since they hold references to stop and round.
        stop = true;
        for (auto& u : uploaders) u.join();
    }

    // Started once more: everything acknowledged is there, whole; nothing listed is broken.
    pid_t pid = StartServer(data.string(), port);
    int lost = 0, halfWritten = 0;
    if (!WaitUntilServing(port)) return 1;
    BenchClient c("127.0.0.1", port);
    c.Login("checker");
    for (auto& a : acked) {
        auto item = c.Call("/Catalog/GetItem", {{"Id", a.id}});
        std::optional<std::string> bytes;
        if (item && !(*item)["Item"]["Contents"].empty())
            bytes = c.Download((*item)["Item"]["Contents"][0].value("Url", ""));
        // A missing item, an item without contents, a failed download and differing bytes each
        // count as one loss.
        if (!bytes || *bytes != a.bytes) {
            // Details are printed for the first loss alone, with the reply cut to 300 characters.
            if (!lost)
                std::fprintf(stderr, "server_kill_bench: lost %s: %s\n", a.id.c_str(),
                             item ? item->dump().substr(0, 300).c_str() : "no item");
            ++lost;
        }
    }
    std::string token;
    // Walks the whole listing in pages of 50 until the token comes back empty. This also covers
    // items that were stored but whose uploader never got an answer.
    do {
        Json body = {{"Count", 50}, {"Select", "contents"}};
        if (!token.empty()) body["ContinuationToken"] = token;
        auto page = c.Call("/Catalog/SearchItems", body);
        if (!page) {
            // A page that cannot be read adds one to the count, so a listing cut short still fails
            // the run.
            ++halfWritten;
            break;
        }
        for (auto& item : (*page)["Items"]) {
            bool whole = !item["Contents"].empty();
            for (auto& content : item["Contents"])
                whole = whole && c.Download(content.value("Url", "")).has_value();
            // There are no expected bytes for a listed item here, so the test is that it has
            // contents and that each one downloads.
            if (!whole) ++halfWritten;
        }
        token = page->value("ContinuationToken", "");
    } while (!token.empty());
    // The server must have exited before its folder is removed, or it could still be writing
    // there.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::error_code ec;
    fs::remove_all(data, ec);
    std::printf("kills=%d acknowledged=%zu lost=%d half_written=%d\n", kills, acked.size(), lost,
                halfWritten);
    return lost == 0 && halfWritten == 0 ? 0 : 1;
}
