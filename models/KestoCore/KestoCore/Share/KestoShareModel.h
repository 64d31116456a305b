#pragma once

#include <string>
#include <string_view>

// The share model of the share sheet. Here: the share-tracking parameters of the screens
// that copy share records themselves.
class KestoShareModel {
public:
    // link, which ends in "?" or "&", followed by "source=kesto_app", the channel's
    // "&share_Type=" (10 Moments, 0 chat, 5 SMS; nothing for other tags) and "&mId=" with
    // the current user's invite code when there is one (escaped as a query value).
    static std::string outUrlString(std::string_view link, int shareType);
};
