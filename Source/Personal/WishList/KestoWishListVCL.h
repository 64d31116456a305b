/*
 * Declares the screen that lists, adds and deletes the wishes kept on the phone. It is at once the
 * table's controller, the delegate of each cell's menu and the delegate of the text field, so
 * taps, swipes and typing all arrive here. The view pointers are filled in viewDidLoad and are
 * null before it, which is why code that may run earlier tests them.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoMenuCell.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class Notification;
} // namespace platform
class KestoPersonalRemindEditBar;
class KestoWirelessService;
class KestoWishInputBar;
class KestoWishListDataSource;

// The wish words kept on the phone: a field and the make-wish button over the list; a
// row opens a search for its word and a leftward swipe deletes it; each new word is also
// reported to the service. Main thread.
class KestoWishListVCL : public KestoTableVCL,
                         public KestoMenuCellDelegate,
                         public platform::TextFieldDelegate {
public:
    // registerClass() files the factory under this pair, so whoever opens the screen must use the
    // same two names.
    static constexpr const char* storyboardName = "KestoWishList";
    static constexpr const char* identifier = "KestoWishListVCL";
    // Has to match KestoWishInputBar::maxWordLength, or the field and the make-wish button would
    // apply different limits.
    static constexpr std::size_t maxWordLength = 10;
    static void registerClass();

    explicit KestoWishListVCL(MakeKey key);
    ~KestoWishListVCL() override;

    const std::shared_ptr<platform::TextField>& wishTextField() const { return wishTextField_; }
    const std::shared_ptr<platform::Button>& makeWishBtn() const { return makeWishBtn_; }
    const std::shared_ptr<platform::Button>& editButton() const { return editButton_; }
    // Null unless the bar is in the view: before the first edit tap and after a cancel has removed
    // it.
    std::shared_ptr<KestoPersonalRemindEditBar> editBar() const { return editBar_.lock(); }
    const std::optional<std::string>& wishWord() const { return wishWord_; }
    // Null while no data source, or one of another type, is set.
    std::shared_ptr<KestoWishListDataSource> wishDataSource() const;

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void loadItems() override;
    // Runs directly from loadItems(), since the wishes are read locally without waiting for a
    // reply.
    void getWishListFinish();

    void makeWishBtnClicked();
    void editingChanged();
    bool textFieldShouldChangeCharactersInRange(
        platform::TextField& field, platform::Range range, std::string_view replacement) override;
    void editAction();
    void allAction(platform::Button& sender);
    void deleteAction() { }
    void cancelAction();

    void cell(KestoMenuCell& cell, bool didShowMenu) override;
    void cellDidSelectFavorite(KestoMenuCell& cell) override;
    void cellDidSelect(KestoMenuCell& cell) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void didClickScreenTipView(platform::View& tipView, platform::View& sender) override;
    platform::Rect getLoadingRect() override;

    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    void toDisappearKeyboard();
    std::shared_ptr<platform::ViewController> goBack(bool animated) override;

private:
    void buildViews();

    std::shared_ptr<KestoWishInputBar> inputBar_;
    // The field and button belong to inputBar_; these are second pointers to the same objects,
    // kept for short access.
    std::shared_ptr<platform::TextField> wishTextField_;
    std::shared_ptr<platform::Button> makeWishBtn_;
    std::shared_ptr<platform::Button> editButton_;
    std::weak_ptr<KestoPersonalRemindEditBar> editBar_;
    // The word passed in by the opener, if there was one; it fills the field at load.
    std::optional<std::string> wishWord_;
    std::shared_ptr<KestoWirelessService> wirelessService_;
    // True from resigning active until becoming active again.
    bool toBackground_ = false;
    // Non-null exactly while the keyboard and application observers are registered.
    std::shared_ptr<int> appearanceKey_;
};
