#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/LoopbackServer.h"

// A scripted XMPP server for one client on 127.0.0.1, on a thread of its own: it takes the
// client through STARTTLS, PLAIN inside TLS and resource binding (binding the JID the
// script names), then hands the connection to the script. Its certificate is the loopback
// test CA's server certificate for "localhost".
class XmppScriptedPeer {
public:
    // The connection after binding: TLS, the stream open.
    class Link {
    public:
        virtual ~Link() = default;
        virtual void write(const std::string& text) = 0;
        // Reads until the text holds `until`; false when the connection ended first.
        virtual bool readUntil(const std::string& until) = 0;
        // The same, with what was read up to and with `until` in *seen.
        virtual bool readUntil(const std::string& until, std::string* seen) = 0;
    };

    // Where the script takes over: once the JID is bound, or right after the TLS handshake
    // (before the client's second stream header is read).
    enum class Stage { Bound, Secured };

    XmppScriptedPeer(const TestCertificates& certificates, std::string boundJid, std::function<void(Link&)> script,
        Stage stage = Stage::Bound);
    // Waits for the script and closes the connection.
    ~XmppScriptedPeer();
    XmppScriptedPeer(const XmppScriptedPeer&) = delete;
    XmppScriptedPeer& operator=(const XmppScriptedPeer&) = delete;

    std::uint16_t port() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
