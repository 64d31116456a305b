/*
 * Holds a shop kind and a price range as unconfirmed edits until the confirm button is tapped.
 * customLoadData fills the switch, the boxes and both fields from the list's state, and loading
 * again throws away edits that were not confirmed. Typing then updates the panel's own two prices,
 * and buttonCommit sends them with the shop kind through the menu's right controller.
 */
#pragma once

#include <memory>
#include <optional>

#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class Label;
class Layer;
class Switch;
} // namespace platform
class KestoSingleBoxManage;
class QKVMenuController;

// Told of the quick filter's commit: the shop kind (4 the special-sale mall, 0 all) and
// the two prices in whole yuan, each absent when its field is empty.
class KestoQuickFilterListDelegate {
public:
    virtual ~KestoQuickFilterListDelegate() = default;
    virtual void didTouchCommits(
        int shopType, std::optional<double> lowPrice, std::optional<double> highPrice)
        = 0;
};

// The quick filter of the category list's right panel: the special-sale mall switch, a
// price range and the confirm button, which reports to the menu's right controller.
// Main thread.
class KestoQuickFilterList : public platform::ScrollView,
                             public platform::ScrollViewDelegate,
                             public platform::TextFieldDelegate {
public:
    static std::shared_ptr<KestoQuickFilterList> initWithFrame(
        const platform::Rect& frame, const std::shared_ptr<QKVMenuController>& menu);
    explicit KestoQuickFilterList(MakeKey key, const platform::Rect& frame);

    const std::shared_ptr<platform::Label>& dealTypeLbl() const { return dealTypeLbl_; }
    const std::shared_ptr<KestoSingleBoxManage>& boxManage() const { return boxManage_; }
    const std::shared_ptr<platform::Label>& priceAreaLbl() const { return priceAreaLbl_; }
    const std::shared_ptr<platform::TextField>& lowField() const { return lowField_; }
    const std::shared_ptr<platform::TextField>& highField() const { return highField_; }
    const std::shared_ptr<platform::Button>& finishBtn() const { return finishBtn_; }
    const std::shared_ptr<platform::Button>& boxShopLbl() const { return boxShopLbl_; }
    const std::shared_ptr<platform::Switch>& switchShop() const { return switchShop_; }
    // Null once the menu is gone, so callers must check the result.
    std::shared_ptr<QKVMenuController> menu() const { return menu_.lock(); }
    std::optional<double> lowPrice() const { return lowPrice_; }
    std::optional<double> highPrice() const { return highPrice_; }

    // Loads the panel from the list model's state.
    void customLoadData(int shopType, std::optional<double> lowPrice, std::optional<double> highPrice);
    // Sends nothing when the menu's right controller is not one that answers. The values are not
    // compared with the last commit, so a second tap with the same ones sends them again.
    void buttonCommit();
    // A tag the panel does not offer, such as -1, 3 or 7, selects box 0.
    void buttonBoxClick(int tag);
    void keyboardClose();

    void layoutSubviews() override;
    void scrollViewDidScroll(platform::ScrollView&) override;
    bool textFieldShouldBeginEditing(platform::TextField& field) override;
    // Both ways of leaving a field end in keyboardClose.
    void textFieldDidEndEditing(platform::TextField&) override { keyboardClose(); }
    bool textFieldShouldChangeCharactersInRange(
        platform::TextField& field, platform::Range range, std::string_view replacement) override;

private:
    void build();
    // Empty text is no price, while "0" is a price of 0. Leading zeros drop out, so "007" gives 7,
    // and 99999999999999 is capped at 2147483647.
    static std::optional<double> priceOf(const std::string& text);

    std::shared_ptr<platform::Label> dealTypeLbl_;
    std::shared_ptr<KestoSingleBoxManage> boxManage_;
    std::shared_ptr<platform::Button> boxAllLbl_, boxCatLbl_, boxTaoLbl_;
    std::shared_ptr<platform::Label> priceAreaLbl_;
    std::shared_ptr<platform::TextField> lowField_;
    std::shared_ptr<platform::Label> yuanLbl1_;
    std::shared_ptr<platform::TextField> highField_;
    std::shared_ptr<platform::Label> yuanLbl2_;
    std::shared_ptr<platform::Label> signLbl_;
    std::shared_ptr<platform::Button> finishBtn_;
    // Weak, so the panel does not keep the menu alive.
    std::weak_ptr<QKVMenuController> menu_;
    std::shared_ptr<platform::Layer> lineLayer_;
    std::shared_ptr<platform::Button> boxShopLbl_;
    // The two prices are not ordered against each other: 500 and 20 stay as typed.
    std::optional<double> lowPrice_;
    std::optional<double> highPrice_;
    // Loading code 4 turns it on and 0 turns it off; code 2 leaves it as it was.
    std::shared_ptr<platform::Switch> switchShop_;
};
