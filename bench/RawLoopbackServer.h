#pragma once

// A loopback HTTP server that answers every request with the same bytes, written at once
// from one thread: the round trip is then little more than the clients' own work, so a
// client's hand-overs show. It notes when the last request arrived and when its answer
// was written, for the wake latencies on either side.

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

class RawLoopbackServer {
public:
    using Clock = std::chrono::steady_clock;

    explicit RawLoopbackServer(const std::string& body)
        : reply_("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
            + std::to_string(body.size()) + "\r\n\r\n" + body)
    {
        listening_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listening_ < 0 || ::bind(listening_, reinterpret_cast<sockaddr*>(&address), length) != 0
            || ::listen(listening_, 16) != 0
            || ::getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~RawLoopbackServer()
    {
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(stop_, &one, sizeof one);
        if (thread_.joinable()) thread_.join();
        ::close(stop_);
        if (listening_ >= 0) ::close(listening_);
    }
    RawLoopbackServer(const RawLoopbackServer&) = delete;
    RawLoopbackServer& operator=(const RawLoopbackServer&) = delete;

    bool isServing() const { return port_ != 0; }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // When the last request's head was read, and when its answer was written.
    Clock::time_point lastArrival() const { return arrived_.load(); }
    Clock::time_point lastAnswer() const { return answered_.load(); }

private:
    struct Peer {
        int fd;
        std::string read;
    };

    void serve()
    {
        std::vector<Peer> peers;
        std::vector<pollfd> fds;
        char chunk[4096];
        for (;;) {
            fds.assign({{stop_, POLLIN, 0}, {listening_, POLLIN, 0}});
            for (const auto& peer : peers)
                fds.push_back({peer.fd, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), -1) < 0) continue;
            if (fds[0].revents) break;
            if (fds[1].revents & POLLIN) {
                const int fd = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
                const int on = 1;
                if (fd >= 0) ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                if (fd >= 0) peers.push_back({fd, {}});
            }
            for (std::size_t i = fds.size(); i-- > 2;) {
                if (!fds[i].revents) continue;
                Peer& peer = peers[i - 2];
                const ssize_t got = ::read(peer.fd, chunk, sizeof chunk);
                if (got <= 0) {
                    ::close(peer.fd);
                    peers.erase(peers.begin() + std::ptrdiff_t(i - 2));
                    continue;
                }
                peer.read.append(chunk, std::size_t(got));
                // Requests without a body: each head ends at an empty line.
                for (auto end = peer.read.find("\r\n\r\n"); end != std::string::npos;
                     end = peer.read.find("\r\n\r\n")) {
                    peer.read.erase(0, end + 4);
                    arrived_ = Clock::now();
                    [[maybe_unused]] auto sent = ::send(peer.fd, reply_.data(), reply_.size(), MSG_NOSIGNAL);
                    answered_ = Clock::now();
                }
            }
        }
        for (const auto& peer : peers)
            ::close(peer.fd);
    }

    std::string reply_;
    int listening_ = -1;
    int stop_ = ::eventfd(0, EFD_CLOEXEC);
    int port_ = 0;
    std::atomic<Clock::time_point> arrived_ {};
    std::atomic<Clock::time_point> answered_ {};
    std::thread thread_;
};
