// Test helper: a loopback TCP peer that answers HTTP requests with a scripted reply (or never).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

// Serves HTTP over loopback on its own thread, so a test can point a client at a reply it
// controls, or at silence. The listener is bound and its port read back before the thread starts,
// so Url works as soon as construction ends. Connections are handled one at a time: each is
// accepted, read, recorded and passed to the script on the server thread. Accepted sockets are
// closed in the destructor, once that thread has been joined.
class ScriptedHttpPeer {
public:
    // Gets the connection and the raw request (headers and any body read so far); writes the
    // reply through Send. Returning leaves the connection open until the peer goes away.
    using Script = std::function<void(ScriptedHttpPeer& peer, int fd, const std::string& request)>;

    explicit ScriptedHttpPeer(Script script) : script(std::move(script)) {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back below.
        addr.sin_port = 0;
        bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener, 8);
        socklen_t len = sizeof addr;
        getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        thread = std::thread([this] { Serve(); });
    }

    ~ScriptedHttpPeer() {
        // The flag must be set before the join, or Serve would loop on. After the join nothing
        // else touches the open list, so it needs no lock.
        stopping = true;
        thread.join();
        for (int fd : open) close(fd);
        close(listener);
    }

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // The requests received so far, each as read.
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }

    // A script that waits or withholds its reply should poll this, since the destructor joins the
    // thread running it.
    bool Stopping() const { return stopping; }

    static void Send(int fd, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error instead of SIGPIPE.
            // One call may take only part of the data, hence the loop.
            ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += size_t(n);
        }
    }

    static std::string Reply(int status, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) +
               " X\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void Serve() {
        while (!stopping) {
            pollfd p{listener, POLLIN, 0};
            // The 20 ms timeout bounds how long an idle server takes to notice stopping.
            if (poll(&p, 1, 20) <= 0) continue;
            int fd = accept(listener, nullptr, nullptr);
            if (fd < 0) continue;
            open.push_back(fd);
            std::string request = ReadRequest(fd);
            {
                // Released before the script runs, so a script may call Requests without deadlock.
                std::lock_guard lock(mutex);
                requests.push_back(request);
            }
            script(*this, fd, request);
        }
    }

    // Reads the head and, when announced, the body.
    std::string ReadRequest(int fd) {
        std::string data;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // npos means the head is not complete yet.
        size_t expected = std::string::npos;
        while (std::chrono::steady_clock::now() < deadline && !stopping) {
            if (expected != std::string::npos && data.size() >= expected) break;
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            char buf[65536];
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            data.append(buf, size_t(n));
            size_t headEnd = data.find("\r\n\r\n");
            if (headEnd != std::string::npos && expected == std::string::npos) {
                // With 40 bytes of head and a Content-Length of 5, the target is 40 + 4 + 5 = 49
                // bytes.
                expected = headEnd + 4;
                std::string head = data.substr(0, headEnd);
                for (auto& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
                size_t cl = head.find("content-length:");
                if (cl != std::string::npos) expected += std::stoul(head.substr(cl + 15));
            }
        }
        return data;
    }

    Script script;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;
    std::vector<int> open;
    std::mutex mutex;
    std::vector<std::string> requests;
};

}  // namespace engine::testing
