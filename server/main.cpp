// ugc_server: runs the stand-in backend until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "server/UgcServer.h"

namespace {

// Parses the command line into server options, starts the HTTP server and then waits for an
// interrupt or terminate signal before stopping it. The server works on its own thread after
// Start, so the main thread does nothing but wait. Exit codes are 0 for a normal stop or --help, 1
// when the server cannot start and 2 for bad arguments.
void Usage() {
    std::fprintf(stderr,
                 "usage: ugc_server [--host ADDR] [--port N] [--data FOLDER] [--public-url URL] "
                 "[--title-id ID]\n"
                 "  --host defaults to 127.0.0.1 (this machine only); --port to 8787.\n");
}

std::string DefaultDataFolder() {
    // A variable that is set but empty counts as unset, so the path never starts at the root by
    // accident.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/aimtrainer-server";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/aimtrainer-server";
    return "ugc-data";
}

}  // namespace

int main(int argc, char** argv) {
    server::ServerOptions options;
    options.dataFolder = DefaultDataFolder();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Steps i onto the value, so the loop's own increment moves past it: with "--port 9000", i
        // goes from 1 to 2 here and to 3 in the loop. A flag given last exits with 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--host")
            options.host = value();
        else if (arg == "--port")
            options.port = std::atoi(value().c_str());
        else if (arg == "--data")
            options.dataFolder = value();
        else if (arg == "--public-url")
            options.publicUrl = value();
        else if (arg == "--title-id")
            options.titleId = value();
        else {
            Usage();
            return arg == "--help" ? 0 : 2;
        }
    }
    if (options.host != "127.0.0.1" && options.host != "localhost" && options.host != "::1")
        std::fprintf(stderr, "ugc_server: listening beyond this machine, over plain HTTP\n");

    // Signals are taken by one thread that stops the server; the main thread serves.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before Start: new threads inherit this mask, and a thread without it could take
    // the signal and end the process before Stop runs.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    server::UgcServer ugc(options);
    if (!ugc.Start()) {
        std::fprintf(stderr, "ugc_server: cannot listen on %s:%d\n", options.host.c_str(),
                     options.port);
        return 1;
    }
    std::printf("ugc_server: serving %s (data in %s)\n", ugc.BaseUrl().c_str(),
                options.dataFolder.c_str());
    // Output to a pipe or file is buffered in blocks, so without this the line would stay unseen
    // during the wait below.
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    ugc.Stop();
    return 0;
}
