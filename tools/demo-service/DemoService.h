#pragma once

#include "platform/foundation/Value.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One request as the demo service saw it.
struct DemoRequest {
    std::string method;
    std::string host; // the first path segment: a key of the host table
    std::string path; // the rest, from its "/"
    std::string query; // as sent, without "?"
    int status = 0; // what it was answered
};

// The whole service on one loopback server: every host of the host table is a path
// prefix ("/UrlBase/...", "/CheckInApiHost/..."), so the record shows which host was
// asked. Answers come from the routes table (routes.json) of the data folder:
//
//   {"host": "UrlBase", "path": "/v3/tags/recommend", "file": "tags-recommend.json"}
//
// with optional "method" (absent: any), "status", "type" ("json", "text", "gif"),
// "json" (the reply inline instead of a file), "kind": "remoteAddress" (the caller's
// address as text), "kind": "upload" (keeps the posted form's file and answers
// {"code": the address it is served at, under "uploads/" beside the path}), "kind":
// "uploaded" (serves a kept one), "kind": "favorites" (favourites kept while the demo runs:
// see favoritesReply), "kind": "dealPage" (the page file filled from the record of the deal
// its address names, found in "catalogues"), "kind": "record" (the one record of the list
// file the address names, with its "details" laid over it), "kind": "dealCards" (the page's
// "$DEALS" made cards of the "catalogues" deals, "filter", "limit") and "page": {"param",
// "sizeParam", "size", "list"} (one page of the array at the dotted path "list", "" for the
// top level; pages count from 1). A path ending in "*" matches every path it begins.
// "$BASE" in a reply becomes the service's own address, so picture addresses point back at
// it; "$DAY+N", "$TODAY", "$NOW" and the other date marks become dates around the process
// clock's now (see the README). "/pic/<w>x<h>/<rrggbb>/<caption>.png" is a picture of that
// size and colour with the caption, drawn on request. Anything else is answered 404 and
// logged. Thread-safe.
class DemoService {
public:
    // The add-points API key the demo's points server knows; the run command gives it to
    // the client when none is set.
    static constexpr const char* pointsApiKey = "D3E0C0DE5C0AE0A1D3E0C0DE5C0AE0A1";
    // The fitting room's upload signing key the demo's token server checks "sign" with; the
    // run command gives it to the client when none is set.
    static constexpr const char* fittingSignKey = "kestodemosigns";
    struct Options {
        std::string dataFolder; // holds routes.json
        int port = 0; // 0: a free one
        std::FILE* log = stderr; // unknown requests (and every request when logAll); null: none
        bool logAll = false;
        // Demo settings turned on ("sale": a big sale runs); a route naming a setting
        // answers only while it is on.
        std::vector<std::string> settings {};
        // The first change requests of favourites refused with 503, as a phone off the
        // network would see them, so a change is seen arriving later.
        int refusedFavoriteChanges = 0;
    };

    explicit DemoService(Options options);
    ~DemoService();
    DemoService(const DemoService&) = delete;
    DemoService& operator=(const DemoService&) = delete;

    // Reads the routes and starts serving; false with error() when either fails.
    bool start();
    void stop();
    const std::string& error() const;
    int port() const;
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;

    std::vector<DemoRequest> requests() const;
    // Those answered 404.
    std::vector<DemoRequest> unknownRequests() const;
    std::size_t requestCount() const;
    void clearRequests();
    // The QR picture a "qr" route of the host's path serves, as PNG; none for another path.
    std::optional<platform::Data> qrPicture(const std::string& host, const std::string& path) const;
    // A camera frame of 1280 x 720 with the text's QR code where the reader's scan window
    // looks on a 375-point phone.
    static std::optional<platform::Data> qrFrame(const std::string& text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A picture tile: a filled rectangle of the colour with the caption centred on it in
// white or black (whichever reads better), as PNG. Empty when the size is out of 1...2048.
std::string demoPicturePNG(int width, int height, unsigned rgb, std::string_view caption);
// The same tile blinking between its colour and a lighter one, as an animated GIF; asked
// for as a picture whose name ends in ".gif". Empty when the size is out of 1...1024.
std::string demoPictureGIF(int width, int height, unsigned rgb, std::string_view caption);
