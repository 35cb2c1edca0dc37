// The stand-in backend: device login, accounts, tokens and the user-content catalogue over HTTP.
#pragma once

#include <memory>
#include <string>

namespace server {

struct ServerOptions {
    std::string host = "127.0.0.1";  // loopback only unless told otherwise
    int port = 8787;                 // 0 picks a free port
    std::string dataFolder;          // holds "catalog.db" and "blobs/"; created when missing
    // Where clients reach the server, for the URLs it hands out; empty: http://<host>:<port>.
    std::string publicUrl;
    // When set, logins must name this title id.
    std::string titleId;
};

class UgcServer {
public:
    explicit UgcServer(ServerOptions options);
    ~UgcServer();
    UgcServer(const UgcServer&) = delete;
    UgcServer& operator=(const UgcServer&) = delete;

    // Binds and serves on a thread of its own. False when the port cannot be bound.
    bool Start();
    // Binds and serves on the calling thread until Stop.
    bool Run();
    void Stop();
    int Port() const;
    std::string BaseUrl() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace server
