#pragma once

#include <cstdint>
#include <memory>

#include "framework/QKUI/Table/QKModel.h"
#include "framework/QKUI/Table/QKTableItem.h"
#include "framework/QKUI/Table/QKTableViewCell.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "models/KestoCore/KestoCore/Payment/View/KestoPaymentCreateOrderCells.h"
#include "platform/foundation/Value.h"

class KestoAddressManageService;
class KestoPointDetailExchangeDealVo;
class KestoPointService;
class QKImageView;
namespace platform {
class Button;
class Label;
class TextField;
class View;
} // namespace platform

// Posted by the gift row with {"propertyIndex": index of the chosen value}, no sender.
inline constexpr const char* SelectedDealPropertyChangedNotification
    = "SelectedDealPropertyChangedNotification";

// The exchange page's rows and the two services it asks.
class KestoPointDetailExchangeModel : public QKModel {
public:
    KestoPointDetailExchangeModel();
    std::shared_ptr<KestoPointService> pointService;
    std::shared_ptr<KestoAddressManageService> addressManageService;
};

class KestoPointDetailDealExchangeItem : public QKTableViewItem {
public:
    std::shared_ptr<KestoPointDetailExchangeDealVo> dealVo;
};

class KestoPointExchangeMemoItem : public QKTableViewItem {
public:
    std::shared_ptr<KestoPointDetailExchangeDealVo> dealVo;
};

class KestoPointDealExchangeSeperatorItem : public platform::Object { };

// The gift with its picture, the points warning and one button per property value; the
// first value in stock is chosen (and announced) each time the row is given its item.
class KestoPointDetailDealExchangeCell : public QKTableViewCell {
public:
    explicit KestoPointDetailDealExchangeCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object);
    // 0 one value per line, 1 two, 2 three, by the first value's name at font 15.
    static int configArrangeMode(const std::shared_ptr<platform::Object>& item);
    static double calPropertyAreaHeight(const std::shared_ptr<platform::Object>& item);

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void propertyButtonClicked(platform::Button& button);
    // Makes the value buttons of the lines within (and a screen around) that part of the row;
    // the page calls it as its list scrolls.
    void showValuesIn(platform::Rect visible);
    // The part of the row its list (or window) shows.
    platform::Rect visibleRect() const;

    std::shared_ptr<platform::View> myContent() const { return myContent_.lock(); }
    std::shared_ptr<platform::Label> title() const { return title_.lock(); }
    std::shared_ptr<platform::Label> propertyName() const { return propertyName_.lock(); }
    std::shared_ptr<platform::Label> warning() const { return warning_.lock(); }
    std::shared_ptr<platform::Button> selectedProperty() const;
    // One place per value; a value's button once made (as it comes into sight).
    const std::vector<std::weak_ptr<platform::Button>>& propertyButtons() const { return buttons_; }
    platform::ArrayPtr propertyArray() const { return propertyArray_; }
    int propertiesOneLine() const { return propertiesOneLine_; }

private:
    std::weak_ptr<platform::View> myContent_;
    std::weak_ptr<QKImageView> dealImageView_;
    std::weak_ptr<platform::Label> title_, propertyName_, warning_;
    bool soldOutAt(std::size_t i) const;
    std::shared_ptr<platform::Button> buttonAt(int i) const;
    void makeButton(std::size_t i);

    int chosen_ = -1, firstInStock_ = -1; // places among the values
    platform::Size valueSize_;
    std::weak_ptr<platform::View> values_; // holds the buttons, over the whole content
    std::vector<std::weak_ptr<platform::Button>> buttons_;
    platform::ArrayPtr propertyArray_;
    int propertiesOneLine_ = 3;
};

// The memo field; what is typed goes into the gift record's memoContent.
class KestoPointExchangeMemoCell : public QKTableViewCell {
public:
    explicit KestoPointExchangeMemoCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    ~KestoPointExchangeMemoCell() override;
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 80; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    std::shared_ptr<platform::Label> memoTitle() const { return memoTitle_.lock(); }
    std::shared_ptr<platform::TextField> memoContent() const { return memoContent_.lock(); }

private:
    std::shared_ptr<platform::View> customContent_;
    std::weak_ptr<platform::Label> memoTitle_;
    std::weak_ptr<platform::TextField> memoContent_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};

class KestoPointDealExchangeAddressCell : public KestoPaymentCreateOrderReceiverCell {
public:
    using KestoPaymentCreateOrderReceiverCell::KestoPaymentCreateOrderReceiverCell;
    void layoutSubviews() override;
};

// The receiver title on the exchange page: drawn over the outlined title background.
class KestoPointDealExchangeAddressTitleCell : public KestoPaymentCreateOrderReceiverTitleCell {
public:
    explicit KestoPointDealExchangeAddressTitleCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    void layoutSubviews() override;
};

class KestoPointDealExchangeSeperatorCell : public QKTableViewCell {
public:
    explicit KestoPointDealExchangeSeperatorCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 20; }
};

class KestoPointDetailExchangeDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
