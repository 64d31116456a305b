#pragma once

#include <memory>

#include "framework/QKUI/Common/Forward/QKForwardSegue.h"

// Posted, with no object, before every navigation of the app's segue: the home page
// stops its promotion animation.
inline constexpr const char* KestoPromotionGifWillRemoveNotification
    = "KestoPromotionGifWillRemoveNotification";

// The app's forward segue: every screen of the app opens others through it.
class KestoForwardSegue : public QKForwardSegue {
public:
    using QKForwardSegue::QKForwardSegue;

    // Posts KestoPromotionGifWillRemoveNotification, then forwards with animation.
    static bool ForwardTo(
        const platform::Value& params, const std::shared_ptr<platform::ViewController>& source);
};
