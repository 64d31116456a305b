#pragma once

#include <cstdint>
#include <string>

// How the chat reaches its XMPP server. The host comes from the IM login reply; the rest
// are settings of the build or the run (the run command sets them for its demo server).
struct QKIMSettings {
    std::uint16_t xmppPort = 5222;
    // PEM file of the authorities the server's certificate may come from; empty: the
    // system's trust store.
    std::string xmppCaFile;
    // Whether a server that offers no TLS may be used in the clear.
    bool allowsServerWithoutTLS = false;
    // The common questions' page, on the static H5 host.
    std::string questionPagePath = "/ms/quillahd/app/im/question.html";

    // The static H5 host followed by the page's path.
    std::string questionPageAddress() const;

    // The process-wide settings (main thread).
    static QKIMSettings& shared();
};
