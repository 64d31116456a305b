#pragma once

#include <memory>
#include <string>

#include "Source/Mobile/KestoMobileAddressBookManager.h"
#include "Source/Mobile/KestoMobileRechargeVo.h"
#include "framework/QKUI/SearchBar/QKSearchBar.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoMenuCell.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoTouchOverlayView.h"

namespace platform {
class Button;
class Label;
} // namespace platform
class KestoMobileRechargeEditModel;
class QKImageView;

// The row of one recent number: the number as stored and the contact name; a swipe
// uncovers "删除". Row height 44.
class KestoMobileRechargePhonesCell : public KestoMenuCell {
public:
    explicit KestoMobileRechargePhonesCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default, std::string reuseIdentifier = "");
    ~KestoMobileRechargePhonesCell() override;
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 44; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void resetMenuButton() override;
    void layoutSubviews() override;
    std::shared_ptr<platform::Label> phoneLabel() const { return phoneLabel_.lock(); }
    std::shared_ptr<platform::Label> operarLabel() const { return operarLabel_.lock(); }

private:
    void observeMenuHide();
    std::weak_ptr<platform::Label> phoneLabel_, operarLabel_;
    bool observing_ = false;
};

class KestoMobileRechargePhonesDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};

// The number entry screen: a number field that groups the digits as they come and takes
// the eleventh, and the first five recent numbers, each one tap from being chosen, one
// swipe from being deleted; a button clears them all. A number taken goes back to the
// top-up screen as KestoSelectRechargeHistoryCellNotification. Main thread.
class KestoMobileEditVCL : public KestoTableVCL,
                           public QKSearchBarDelegate,
                           public KestoMenuCellDelegate,
                           public KestoTouchOverlayViewDelegate,
                           public KestoMobileAddressBookManagerDelegate {
public:
    static constexpr const char* storyboardName = "KestoMobileRecharge";
    static constexpr const char* identifier = "KestoMobileEditVCL";

    static std::shared_ptr<KestoMobileEditVCL> make();
    explicit KestoMobileEditVCL(MakeKey key);
    ~KestoMobileEditVCL() override;
    static void registerClass();

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void reloadTableData() override;

    void qkSearchBar(QKSearchBar& bar, const std::string& text) override;
    void qkSearchBarTextDidEndEditing(QKSearchBar& bar) override;
    void qkSearchBarCancelButtonClicked(QKSearchBar* bar) override;
    void cell(KestoMenuCell& cell, bool didShowMenu) override;
    void cellDidSelectFavorite(KestoMenuCell& cell) override;
    void cellDidSelect(KestoMenuCell& cell) override;
    std::shared_ptr<platform::View> overlayView(KestoTouchOverlayView& overlay, platform::Point point) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    // Scrolling the list puts the keyboard away.
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    // With the keyboard up the list is as tall as its rows and the footer; it gets its
    // height back as the keyboard goes.
    void keyboardDidShow();
    void keyboardWillHide();
    // The screen takes its final size after loading: the standing height follows it, and
    // the list keeps its keyboard height while the keyboard is up.
    void viewDidLayoutSubviews() override;
    void hideKeyboard();

    void finishPhoneEdit();
    void finishFindNameOfAddressBook() override { reloadTableData(); }
    // The list again from the stored history (its first five numbers, names cleared).
    void reloadHistory();
    void handleClearRechargeHIstory();

    const std::shared_ptr<KestoMobileRechargeEditModel>& editModel() const { return model_; }
    const std::shared_ptr<QKSearchBar>& telEditSearchbar() const { return searchBar_; }
    const std::shared_ptr<platform::Label>& rechargeHitLabel() const { return hintLabel_; }
    const std::shared_ptr<platform::Button>& clearBtn() const { return clearBtn_; }
    const std::shared_ptr<QKImageView>& clearImageView() const { return clearImageView_; }
    const std::shared_ptr<platform::View>& footView() const { return footView_; }
    const std::shared_ptr<KestoTouchOverlayView>& overlay() const { return overlayView_; }
    double defaultTableHeight() const { return defaultTableHeight_; }

private:
    void rebuildList();
    void goBack();
    void setFieldText(const std::string& text);
    std::shared_ptr<KestoMobileRechargeEditModel> model_;
    std::shared_ptr<QKSearchBar> searchBar_;
    std::shared_ptr<platform::Label> hintLabel_;
    std::shared_ptr<platform::Button> clearBtn_;
    std::shared_ptr<QKImageView> clearImageView_;
    std::shared_ptr<platform::View> footView_;
    std::shared_ptr<KestoTouchOverlayView> overlayView_;
    std::weak_ptr<KestoMenuCell> cellDisplayingMenuOptions_;
    double defaultTableHeight_ = 0;
    bool keyboardUp_ = false;
    bool editingText_ = false;
};
