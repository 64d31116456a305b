#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

namespace platform {

// The chat app's SDK as the client sees it: whether the app is installed (a setting),
// opening it, its installation address, and web-page cards sent to a chat or to the
// moments feed. It records what was sent; the run command sets it installed and every
// send done. Main thread.
class ChatApp : public Object {
public:
    enum class Scene { Chat = 0, Moments = 1 };
    struct WebPageCard {
        std::string title;
        std::string description;
        std::string thumbnailURL; // the picture the card was built with
        std::string link;
        Scene scene = Scene::Chat;
    };

    static ChatApp& shared();

    bool isInstalled() const { return installed_; }
    void setInstalled(bool installed) { installed_ = installed; }
    const std::string& installURL() const { return installURL_; }
    void setInstallURL(std::string url) { installURL_ = std::move(url); }

    // False when the app is not installed.
    bool openApp();
    int openedCount() const { return opened_; }
    // Whether the card was handed over: false when the app is not installed or sends are
    // set to fail.
    bool sendWebPage(const WebPageCard& card);
    void setSendsSucceed(bool succeed) { sendsSucceed_ = succeed; }
    const std::vector<WebPageCard>& sentCards() const { return sent_; }

private:
    bool installed_ = false;
    bool sendsSucceed_ = true;
    int opened_ = 0;
    std::string installURL_ = "https://chat.example.com/download";
    std::vector<WebPageCard> sent_;
};

} // namespace platform
