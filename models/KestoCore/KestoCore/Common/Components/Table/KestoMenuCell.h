#pragma once

#include <functional>
#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace platform {
class Button;
class TapGestureRecognizer;
} // namespace platform
class KestoMenuCell;

// Posted by anyone: every swipe row closes its menu.
inline constexpr const char* KestoMenuCellShouldHideMenuNotification
    = "KestoMenuCellShouldHideMenuNotification";

// Told of a swipe row's menu, its option button and a tap on the row.
class KestoMenuCellDelegate {
public:
    virtual ~KestoMenuCellDelegate() = default;
    virtual void cell(KestoMenuCell& cell, bool didShowMenu) = 0;
    virtual void cellDidSelectFavorite(KestoMenuCell& cell) = 0;
    virtual void cellDidSelect(KestoMenuCell& cell) = 0;
};

// The row's own scroll view: it keeps the touches (they go to the callback) and lets a
// pan begin only leftwards, or either way while the menu is open.
class KestoMenuScrollView : public platform::ScrollView, public platform::GestureRecognizerDelegate {
public:
    // (touches, phase: 1 began, 3 ended)
    using TouchesCallback = std::function<void(const platform::TouchSet&, int phase)>;

    static std::shared_ptr<KestoMenuScrollView> make(const platform::Rect& frame = {});
    explicit KestoMenuScrollView(MakeKey key);

    double slideWidth() const { return slideWidth_; }
    void setSlideWidth(double width) { slideWidth_ = width; }
    bool menuAppeared() const { return menuAppeared_; }
    void setMenuAppeared(bool appeared) { menuAppeared_ = appeared; }
    void setTouchesBeganCallback(TouchesCallback callback) { touchesBeganCallback_ = std::move(callback); }

    void touchesBegan(const platform::TouchSet& touches) override;
    void touchesEnded(const platform::TouchSet& touches) override;
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;

private:
    double slideWidth_ = 74;
    bool menuAppeared_ = false;
    TouchesCallback touchesBeganCallback_;
};

// The base of the swipe-for-options rows: the content lies on a scroll view 74 points
// wider than the row; a leftward swipe uncovers one option button. Main thread.
class KestoMenuCell : public KestoBaseCell, public platform::ScrollViewDelegate {
public:
    explicit KestoMenuCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    ~KestoMenuCell() override;

    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 99; }

    std::shared_ptr<KestoMenuCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoMenuCellDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<KestoMenuScrollView> scrollView() const { return scrollView_.lock(); }
    std::shared_ptr<platform::View> scrollViewButtonView() const { return buttonView_.lock(); }
    std::shared_ptr<platform::Button> menuButton1() const { return menuButton1_.lock(); }
    std::shared_ptr<platform::View> scrollViewContentView() const { return scrollContentView_.lock(); }
    bool isShowingMenu() const { return isShowingMenu_; }

    // Builds the row; made cells run it once.
    void resetContentView();
    // Subclasses give the option button its pictures.
    virtual void resetMenuButton() { }
    void hideMenuOptions();
    void userPressedFavoriteButton();
    void userPressedDeleteButton();
    void cellDidSelect();
    void gestureAction(platform::GestureRecognizer& recognizer);
    // A picture of the row's size in the colour.
    platform::ImagePtr buttonImageWithColor(const platform::Color& color) const;

    void layoutSubviews() override;
    void prepareForReuse() override;
    void setEditing(bool editing, bool animated = false) override;

    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewWillEndDragging(platform::ScrollView& scrollView, platform::Point velocity,
        platform::Point& targetContentOffset) override;

private:
    void touchesOnRow(int phase);

    std::weak_ptr<KestoMenuCellDelegate> delegate_;
    std::weak_ptr<KestoMenuScrollView> scrollView_;
    std::weak_ptr<platform::View> buttonView_;
    std::weak_ptr<platform::Button> menuButton1_;
    std::weak_ptr<platform::View> scrollContentView_;
    bool isShowingMenu_ = false;
    bool built_ = false;
};
