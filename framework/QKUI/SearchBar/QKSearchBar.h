#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
}

class QKSearchBar;

// Every operation is optional; the questions answer yes by default.
class QKSearchBarDelegate {
public:
    virtual ~QKSearchBarDelegate() = default;
    // Whether the listener answers the question (a question goes to the first that does).
    virtual bool answersShouldBeginEditing() const { return false; }
    virtual bool qkSearchBarShouldBeginEditing(QKSearchBar&) { return true; }
    virtual void qkSearchBarTextDidBeginEditing(QKSearchBar&) { }
    virtual bool answersShouldEndEditing() const { return false; }
    virtual bool qkSearchBarShouldEndEditing(QKSearchBar&) { return true; }
    virtual void qkSearchBarTextDidEndEditing(QKSearchBar&) { }
    virtual void qkSearchBar(QKSearchBar&, const std::string& /*textDidChange*/) { }
    // The answer is ignored: typing is never blocked.
    virtual bool qkSearchBarShouldChangeTextInRange(QKSearchBar&, platform::Range, std::string_view)
    {
        return true;
    }
    virtual void qkSearchBarSearchButtonClicked(QKSearchBar&) { }
    virtual void qkSearchBarLeftViewButtonClicked(QKSearchBar&) { }
    virtual void qkSearchBarCancelButtonClicked(QKSearchBar*) { }
    // Whether the cancel button is being shown; asked of the delegate alone.
    virtual void qkResetSubViewSizeByFlag(bool /*showing*/) { }
};

// A search field with a magnifier button on its left and a "取消" button that slides in
// from the right edge while the field is edited (main thread). Events go to two
// listeners: the delegate first, then the search display delegate.
class QKSearchBar : public platform::View, public platform::TextFieldDelegate {
public:
    static std::shared_ptr<QKSearchBar> make(const platform::Rect& frame);
    explicit QKSearchBar(MakeKey key, const platform::Rect& frame);
    ~QKSearchBar() override;

    const std::shared_ptr<platform::TextField>& searchTextField() const { return searchTextField_; }
    const std::shared_ptr<platform::Button>& cancelButton() const { return cancelButton_; }
    std::shared_ptr<QKSearchBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<QKSearchBarDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<QKSearchBarDelegate> searchDisplayDelegate() const
    {
        return searchDisplayDelegate_.lock();
    }
    void setSearchDisplayDelegate(std::weak_ptr<QKSearchBarDelegate> delegate)
    {
        searchDisplayDelegate_ = std::move(delegate);
    }

    double horizontalPadding() const { return horizontalPadding_; }
    void setHorizontalPadding(double padding) { horizontalPadding_ = padding; }
    double verticalPadding() const { return verticalPadding_; }
    void setVerticalPadding(double padding) { verticalPadding_ = padding; }
    double cancelButtonWidth() const { return cancelButtonWidth_; }
    void setCancelButtonWidth(double width) { cancelButtonWidth_ = width; }
    bool needShowCancelButton() const { return needShowCancelButton_; }
    void setNeedShowCancelButton(bool show) { needShowCancelButton_ = show; }
    bool showCancelButton() const { return showCancelButton_; }
    void setShowCancelButton(bool show) { showCancelButton_ = show; }
    bool pNeedLayoutSubviews() const { return pNeedLayoutSubviews_; }
    void setPNeedLayoutSubviews(bool need) { pNeedLayoutSubviews_ = need; }
    bool isAnimating() const { return isAnimating_; }

    void layoutSubviews() override;
    void layoutSearchBar();
    // Animated, 0.1 s later, unless an animation is pending or the layout is not wanted.
    void layoutCancelButton();
    void layoutCancelButton(bool animated);
    void animateTextField();
    // Ends editing as the cancel button does, without telling the listeners.
    void cancelAction();
    void handleCancelAction();
    void handleBookmarkAction();

    bool textFieldShouldBeginEditing(platform::TextField&) override;
    void textFieldDidBeginEditing(platform::TextField&) override;
    bool textFieldShouldEndEditing(platform::TextField&) override;
    void textFieldDidEndEditing(platform::TextField&) override;
    bool textFieldShouldChangeCharactersInRange(
        platform::TextField&, platform::Range, std::string_view) override;
    bool textFieldShouldReturn(platform::TextField&) override;

private:
    void initData();
    double cancelX() const;
    template <typename F> void tellBoth(F&& tell);
    template <typename Answers, typename Ask> bool ask(Answers&& answers, Ask&& question);

    std::shared_ptr<platform::TextField> searchTextField_;
    std::shared_ptr<platform::Button> cancelButton_;
    std::weak_ptr<QKSearchBarDelegate> delegate_;
    std::weak_ptr<QKSearchBarDelegate> searchDisplayDelegate_;
    double horizontalPadding_ = 8;
    double verticalPadding_ = 8;
    double cancelButtonWidth_ = 70;
    bool needShowCancelButton_ = false;
    bool showCancelButton_ = false;
    bool pNeedLayoutSubviews_ = true;
    bool isAnimating_ = false;
};
