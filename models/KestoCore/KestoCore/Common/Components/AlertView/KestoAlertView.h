#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/AlertView/AlertCardView.h"
#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"
#include "platform/ui/TableView.h"

class KestoAlertView;

class KestoAlertViewDelegate {
public:
    virtual ~KestoAlertViewDelegate() = default;
    // index: the button's place in the title list, from 0. Does nothing unless answered.
    virtual void KestoAlertViewClickedButtonAtIndex(KestoAlertView& alert, int index)
    {
        (void)alert;
        (void)index;
    }
};

// The greeting head above the app alert's card: a staff picture and one line.
class KestoAlertGreetingView : public platform::View {
public:
    static std::shared_ptr<KestoAlertGreetingView> make(const platform::Rect& frame = {});
    KestoAlertGreetingView(MakeKey key, const platform::Rect& frame);

    std::shared_ptr<QKImageView> greetingImageView;
    std::shared_ptr<platform::Label> titleLabel;

    void layoutSubviews() override;
};

struct KestoAlertTableItem {
    std::optional<std::string> word;
    platform::TextAlignment textAlignment = platform::TextAlignment::Left;
};

class KestoAlertTableCell : public platform::TableViewCell {
public:
    KestoAlertTableCell(MakeKey key, platform::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::optional<KestoAlertTableItem> item;
    std::shared_ptr<platform::Label> itemTextLabel;
    std::optional<std::string> word; // kept, not shown

    void setObject(const KestoAlertTableItem& shown);
    void setObjectWord(std::optional<std::string> kept) { word = std::move(kept); }
    void layoutSubviews() override;
};

// The app alert's detail: one row holding the text, scrolling when it is long.
class KestoAlertTableView : public platform::TableView,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate {
public:
    static constexpr const char* cellIdentifier = "KestoAlertTableCell";
    // A plain table whatever the style asked for, its own data source and delegate.
    static std::shared_ptr<KestoAlertTableView> make(
        const platform::Rect& frame, platform::TableViewStyle style = platform::TableViewStyle::Plain);
    KestoAlertTableView(MakeKey key, const platform::Rect& frame);

    std::vector<KestoAlertTableItem> itemListArray;
    std::optional<std::string> word; // kept, not shown
    unsigned cellHeight = 0;

    void setListItems(std::vector<KestoAlertTableItem> items);
    void reloadListWord(std::optional<std::string> newWord);
    // The text (a blank when there is none) in the font within the width, by words; at
    // least 37 high.
    static platform::Size dynamicHeight(
        double width, platform::Font font, const std::optional<std::string>& text);

    int numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView&, platform::IndexPath indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void willDisplayCell(platform::TableView&, platform::TableViewCell& cell, platform::IndexPath) override;
};

// The alert the client speaks about itself with (the crash apology, the rating and
// new-version prompts): a greeting head of a member of staff over the card, the detail in
// a small table, an optional "不再提示" check box (style 1) and at most two large rounded
// buttons stacked at the bottom.
class KestoAlertView : public AlertCardView {
public:
    static std::shared_ptr<KestoAlertView> make(const std::optional<std::string>& title,
        const std::optional<std::string>& detail, std::weak_ptr<KestoAlertViewDelegate> delegate, int style,
        const std::vector<std::string>& buttonTitles);
    static std::shared_ptr<KestoAlertView> make(const platform::Rect& frame);
    KestoAlertView(MakeKey key, const platform::Rect& frame);

    void initContent(const std::optional<std::string>& title, const std::optional<std::string>& detail,
        std::weak_ptr<KestoAlertViewDelegate> delegate, int style,
        const std::vector<std::string>& buttonTitles);

    std::shared_ptr<KestoAlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoAlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<KestoAlertCheckBox>& checkBtn() const { return checkBtn_; }
    std::shared_ptr<KestoAlertGreetingView> greetingView() const { return greetingView_.lock(); }
    std::shared_ptr<KestoAlertTableView> alertTableView() const { return alertTableView_.lock(); }

    // 1: a product manager greets, 2: an engineer; anything else leaves the head empty.
    void greetingStyleSet(unsigned style);
    // The head picture's address and the greeting, or nothing for another style.
    static std::vector<std::string> randomsAndStyle(unsigned style);
    // Where randomsAndStyle draws its numbers; tests set it.
    static std::function<std::uint32_t()>& randomSource();

    void handleCheckBtn();
    void pinkButtonStyle(platform::Button& button);
    void normalButtonStyle(platform::Button& button);

protected:
    void reportTap(int index) override;
    void placeCard() override;
    void scaleCard(double scale) override;

private:
    void layoutButtons(const std::vector<std::string>& titles);

    std::weak_ptr<KestoAlertViewDelegate> delegate_;
    std::shared_ptr<KestoAlertCheckBox> checkBtn_;
    std::weak_ptr<KestoAlertGreetingView> greetingView_;
    std::weak_ptr<KestoAlertTableView> alertTableView_;
};
