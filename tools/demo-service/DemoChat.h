#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The demo's chat server: prosody on a free port of 127.0.0.1 with the shopper and the
// agent the demo's IM replies name ("shopper@localhost" with the login reply's password,
// "kefu@localhost" with one made for the run), and the agent signed in, answering as a
// person at the service desk would: a greeting for the welcome request, a receipt when
// asked, answers by the words of the question (answer()), and a picture of the demo
// service when asked for one.
// The server requires TLS with a certificate for "localhost" from a CA made for the run
// (caFile()), which the client and the agent trust for this server only. Start and stop on
// the main thread; the agent runs on its loop.
class DemoChat {
public:
    static constexpr const char* host = "localhost";
    static constexpr const char* shopper = "shopper";
    static constexpr const char* agent = "kefu";
    // The "userpass" of im-login.json.
    static constexpr const char* shopperPassword = "demo-im-password";

    struct Options {
        std::string folder; // the server's throw-away folder, removed at stop
        std::string serviceBase; // the demo service, for the agent's picture
    };
    explicit DemoChat(Options options);
    ~DemoChat();
    DemoChat(const DemoChat&) = delete;
    DemoChat& operator=(const DemoChat&) = delete;

    // Starts the server in the background (the port is known at once) and signs the agent
    // in on the main loop once it is up. false when no port could be had.
    bool start();
    void stop();
    std::uint16_t port() const { return port_; }
    // The PEM file of the run's CA, which issued the server's certificate; it exists once
    // the server is up.
    std::string caFile() const;
    // Whether the agent is signed in (main thread).
    bool agentOnline() const;
    // Why the server did not come up ("" while starting or when it runs).
    std::string error() const;
    // What the agent says to a text: by its words about delivery, returns and exchanges,
    // sizes, a picture of the goods (the picture's address), thanks or a greeting; that it
    // did not understand otherwise. One message a line.
    static std::vector<std::string> answer(const std::string& question, const std::string& picture);

    struct Agent;

private:
    Options options_;
    std::uint16_t port_ = 0;
    int pid_ = 0;
    std::thread starter_;
    std::shared_ptr<Agent> agent_;
};
