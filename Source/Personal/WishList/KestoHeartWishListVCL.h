/*
 * Holds one screen's state and exposes it read-only, so callers and tests can watch it without
 * reaching into the views. KestoTableVCL supplies the table and the load cycle, while the two
 * delegate bases bring alert presses and typing into the same object. Control runs from the
 * parameters, given before the screen is pushed, to the load, and then to either the make-wish
 * path or the edit mode. The model and the fixed views are owned here; the edit bar is merely
 * observed.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class Label;
class Layer;
class Notification;
} // namespace platform
class KestoHeartWishListModel;
class KestoPersonalRemindEditBar;

// The wish list kept on the service: a bar with a field and the make-wish button over rows
// of wish bubbles. Words kept on the phone are uploaded first; a reached word opens a
// search; the edit mode selects wishes and deletes them in one request. Main thread.
class KestoHeartWishListVCL : public KestoTableVCL,
                              public EFAlertViewDelegate,
                              public platform::TextFieldDelegate {
public:
    static constexpr const char* storyboardName = "KestoHeartWish";
    static constexpr const char* identifier = "KestoHeartWishListVCL";
    // Carried by the alert that offers a search for an existing word. The two tags must differ,
    // since one delegate method hears the presses of every alert this screen is delegate of.
    static constexpr int searchAlertTag = 336;
    static constexpr int deleteAlertTag = 335;
    // With this many wishes listed, a further word is refused before a request goes out.
    static constexpr int maxWishes = 20;
    // Counted in UTF-16 units: a character outside the basic plane takes two, so five such
    // characters fill the limit and six (12 units) exceed it.
    static constexpr std::size_t maxWordLength = 10;
    static void registerClass();

    explicit KestoHeartWishListVCL(MakeKey key);
    ~KestoHeartWishListVCL() override;

    const std::shared_ptr<KestoHeartWishListModel>& heartWishModel() const { return heartWishModel_; }
    const std::shared_ptr<platform::TextField>& wishTextField() const { return wishTextField_; }
    const std::shared_ptr<platform::Button>& makeWishBtn() const { return makeWishBtn_; }
    const std::shared_ptr<platform::View>& topView() const { return topView_; }
    const std::shared_ptr<platform::Label>& heartWishTitle() const { return heartWishTitle_; }
    const std::shared_ptr<platform::Button>& editWishButton() const { return editWishButton_; }
    // Null once the bar is gone. The returned pointer keeps the bar alive, so drop it before
    // testing whether the bar has left.
    std::shared_ptr<KestoPersonalRemindEditBar> editBar() const { return editBar_.lock(); }
    bool editStatus() const { return editStatus_; }
    bool multipleChoice() const { return multipleChoice_; }
    const std::optional<std::string>& wishWord() const { return wishWord_; }
    const std::optional<std::string>& wordSearch() const { return wordSearch_; }
    int dealDetailFrom() const { return dealDetailFrom_; }
    const std::optional<std::string>& cId() const { return cId_; }
    platform::Rect navRect() const { return navRect_; }
    platform::Rect tableRect() const { return tableRect_; }

    // Reads wishWord, pageFrom and cId. The word prefills the field, cut to maxWordLength; the
    // other two are handed on to the search page.
    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void loadItems() override;
    void performLoadItem();
    void reloadTableData() override;
    // A word is trimmed before it is sent. In edit mode this also ends the mode and clears the
    // selection, even when the service then adds nothing.
    void makeWishBtnClicked();
    void editingChanged();
    // Text marked by an input method does not count towards the limit, so a composition can go on
    // past ten units while the unmarked part is ten or fewer.
    bool textFieldShouldChangeCharactersInRange(
        platform::TextField& field, platform::Range range, std::string_view replacement) override;

    // Edit mode.
    void editWishAction();
    void editAction();
    void createEditBar();
    void allWishAction(platform::Button& sender);
    void multipleSel();
    void didSelectKeyword();
    void didCancelKeyword();
    void deleteWishAction();
    void deleteAction();
    void confirmDelete();
    void cancelWishAction();
    void cancelAction();
    void removeEditBar();

    // Opens the search page for the word.
    void toSearch(const std::string& word);
    // Receives the alerts' button presses; the alert's tag tells which question was answered.
    void EFAlertViewClickedButtonAtIndex(EFAlertView& alert, int index) override;
    void showPageTip(
        const std::optional<std::string>& title, const std::optional<std::string>& detail, int tipType);
    void didClickScreenTipView(platform::View& tipView, platform::View& sender) override;
    // The list base's error handling, with this screen's page tips.
    void showErrorPageTip(std::int32_t tipType) override;
    platform::Rect getLoadingRect() override;

    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    void appWillResignActivate();
    void appActivate();
    void toDisappearKeyboard();
    void preBackBlock() override;
    std::shared_ptr<platform::ViewController> goBack(bool animated) override;

private:
    void buildViews();
    void showEmptyTip();
    void setDeleteTitleColour(bool anySelected);
    bool hasRows() const;

    std::shared_ptr<KestoHeartWishListModel> heartWishModel_;
    std::shared_ptr<platform::TextField> wishTextField_;
    std::shared_ptr<platform::Button> makeWishBtn_;
    std::shared_ptr<platform::View> topView_;
    std::shared_ptr<platform::Label> heartWishTitle_;
    std::shared_ptr<platform::Button> editWishButton_;
    std::shared_ptr<platform::Layer> lineLayer_;
    // Weak, so the view tree decides how long the bar lives and editBar() turns null by itself.
    std::weak_ptr<KestoPersonalRemindEditBar> editBar_;
    bool editStatus_ = false;
    bool toBackground_ = false;
    bool navTableRectFlag_ = false;
    bool navTableRectFlag2_ = false;
    bool multipleChoice_ = false;
    std::optional<std::string> wishWord_;
    std::optional<std::string> wordSearch_;
    // The page origin passed to the search when the parameters bring no pageFrom.
    int dealDetailFrom_ = 21;
    // Left unset, it reaches the search page as an empty string.
    std::optional<std::string> cId_;
    platform::Rect navRect_;
    platform::Rect tableRect_;
    // Exists from construction, while appearanceKey_ stays null until something sets it.
    std::shared_ptr<int> selectionKey_ = std::make_shared<int>(0);
    std::shared_ptr<int> appearanceKey_;
};
