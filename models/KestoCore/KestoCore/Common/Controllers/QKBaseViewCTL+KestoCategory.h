#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoScreenTipView.h"
#include "platform/foundation/Value.h"

class QKBaseViewCTL;
class QKNavigatorView;

// Overlays every app screen finds again by tag.
inline constexpr int kKestoPopupLoadingViewTag = 103900; // in the screen's view or its window
inline constexpr int kKestoPageLoadingViewTag = 103901;
inline constexpr int kKestoPageTipTag = 22341122;
inline constexpr int kKestoNewPageTipTag = 22341177;
inline constexpr int kKestoStatusStripTag = 8009;

// What an app screen may replace of the standard behaviour: the sink of load errors and
// the answer to a tap on a full-page tip. Screens that mix it in are the tips' delegate;
// the defaults are the app's standard ones.
class KestoCategoryScreen : public KestoScreenTipViewDelegate, public KestoNewScreenTipViewDelegate {
public:
    // Page loader off, load state reset, the network-error tip.
    virtual void dealError(const QKErrorDescriptionPtr& error);
    // Reloads the first page.
    void didClickScreenTipView(platform::View& tipView, platform::View& sender) override;
    void didClickButton(platform::View&, platform::View&) override { }
};

// The app's standard look and error handling on any screen (main thread).
// The custom bar: back button, the app's bar picture, plain 17-point title.
void addBackButtonToNavigator(QKBaseViewCTL& screen);
void resetNavigatorView(QKBaseViewCTL& screen, QKNavigatorView& bar);
void addBackButton(QKBaseViewCTL& screen);
// A bar with the screen's title fixed across the top, skinned as the navigator: for the
// screens whose navigator (the back button) lies along the bottom and gives way while the
// list scrolls. Added to the screen's view; its foot is where the content starts.
std::shared_ptr<QKNavigatorView> addTitleBar(QKBaseViewCTL& screen, const std::string& title);
void goBackFromNavigator(QKBaseViewCTL& screen);
void resetStyleForIOS7(QKBaseViewCTL& screen);
void viewWillAppearDeal(QKBaseViewCTL& screen, bool animated);

// Full-page tips by type: 0 no network, 2 server error, 3 not found, 5 empty list, any
// other the network error.
void showPageTip(QKBaseViewCTL& screen, const std::optional<std::string>& title,
    const std::optional<std::string>& detail, std::int32_t tipType);
// The newer tip; a non-empty button title shows the button with that title.
void showPageTip(QKBaseViewCTL& screen, const std::optional<std::string>& title,
    const std::optional<std::string>& detail, std::int32_t tipType,
    const std::optional<std::string>& buttonTitle);
void showNoDataPageTip(QKBaseViewCTL& screen, const std::optional<std::string>& title,
    const std::optional<std::string>& detail, bool hideButton);
void hidePageTip(QKBaseViewCTL& screen);

// The pop-up loader, once per container: the window when full screen, else the screen's
// view (with the custom bar kept in front, so the back button still works).
void showPopupLoadingView(QKBaseViewCTL& screen, const std::optional<std::string>& text,
    const std::optional<std::string>& subText, bool fullScreen, std::function<void()> closeCallback = {});
void showPopupLoadingView(QKBaseViewCTL& screen, const std::optional<std::string>& text, bool fullScreen,
    std::function<void()> closeCallback = {});
void hidePopupLoadingView(QKBaseViewCTL& screen);
// Removes the pop-up loader from the window, else from the screen's view.
void hideLoadingView(QKBaseViewCTL& screen);

// The page loader over the loading rectangle, with the next loading tip under it.
void showPageLoading(QKBaseViewCTL& screen, bool show);
// For delayed calls: the value read as a boolean.
void showPageLoading2(QKBaseViewCTL& screen, const platform::Value& show);

// The loader goes and the request's error record reaches the screen's error sink.
void didNetworkError(QKBaseViewCTL& screen, const platform::DictionaryPtr& info);
// The screen's own sink when it has one, else the standard one.
void dealError(QKBaseViewCTL& screen, const QKErrorDescriptionPtr& error);
void didClickScreenTipView(QKBaseViewCTL& screen, platform::View& tipView, platform::View& sender);

void alertShow(QKBaseViewCTL& screen, const std::optional<std::string>& text);
void dealWithHttpStatusCode(QKBaseViewCTL& screen, std::int32_t statusCode);

// Bubble pop-ups to the front, the main-touch one on top of them.
void bringBubbleViewToFront(QKBaseViewCTL& screen);
void addTopHorizontalLine(QKBaseViewCTL& screen);
// The page a web view shows when a load fails; the argument is not read.
std::string getNoNetworkHtml(const platform::Value& unused = {});
// The address with the client's parameters, unless it already points at the out-link host.
std::string serverFeedBackUrlString(const std::string& address, const std::optional<std::string>& dealId,
    std::int32_t cType, const std::optional<std::string>& cId);

// Makes these the helpers that the framework's screens call (QKScreenHelpers).
void installKestoScreenHelpers();
