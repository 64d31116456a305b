#pragma once

#include <memory>
#include <optional>

#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"

class QKImageView;
class KestoRightArrowButton;
namespace platform {
class Button;
class Label;
class Layer;
class TextField;
class View;
} // namespace platform

class KestoPaymentCreateOrderReceiverTitleCell;
class KestoPaymentCreateOrderReceiverSetCell;
class KestoPaymentCreateOrderReceiverErrorCell;

// The receiver rows ask their host to open the address screens.
class KestoPaymentCreateOrderReceiverTitleCellDelegate {
public:
    virtual ~KestoPaymentCreateOrderReceiverTitleCellDelegate() = default;
    virtual void gotoAdressFromTitle(KestoPaymentCreateOrderReceiverTitleCell&) { }
};
class KestoPaymentCreateOrderReceiverSetCellDelegate {
public:
    virtual ~KestoPaymentCreateOrderReceiverSetCellDelegate() = default;
    virtual void gotoAdressFromSetting(KestoPaymentCreateOrderReceiverSetCell&) { }
};
class KestoPaymentCreateOrderReceiverErrorCellDelegate {
public:
    virtual ~KestoPaymentCreateOrderReceiverErrorCellDelegate() = default;
    virtual void gotoAdressFromError(KestoPaymentCreateOrderReceiverErrorCell&) { }
};

// The form's base row: 44 high, no highlight, a hairline in #E5E5E5 at the bottom.
class KestoPaymentCreateOrderBaseCell : public KestoBaseCell {
public:
    explicit KestoPaymentCreateOrderBaseCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 44; }
    void setObject(std::shared_ptr<platform::Object> object) override;

protected:
    // A hairline layer of the receiver box's colour, added to the content view.
    std::shared_ptr<platform::Layer> addLine();
};

// "收货人信息" with the edit button; opens the receiver box.
class KestoPaymentCreateOrderReceiverTitleCell : public KestoPaymentCreateOrderBaseCell {
public:
    explicit KestoPaymentCreateOrderReceiverTitleCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 30; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void prepareForReuse() override;
    void setDelegate(std::weak_ptr<KestoPaymentCreateOrderReceiverTitleCellDelegate> d)
    {
        delegate_ = std::move(d);
    }

    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<KestoRightArrowButton> editButton() const { return editButton_.lock(); }
    std::shared_ptr<platform::Layer> bottomLine() const { return bottom_.lock(); }

private:
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<KestoRightArrowButton> editButton_;
    std::weak_ptr<platform::Layer> left_, right_, top_, bottom_;
    std::weak_ptr<KestoPaymentCreateOrderReceiverTitleCellDelegate> delegate_;
};

// One titled line of the receiver box ("收货人：" and the name).
class KestoPaymentCreateOrderReceiverCell : public KestoPaymentCreateOrderBaseCell {
public:
    explicit KestoPaymentCreateOrderReceiverCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    // 23, or more when the value wraps.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object);
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void prepareForReuse() override;

    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::Label> contentLabel() const { return contentLabel_.lock(); }

private:
    std::weak_ptr<platform::Label> titleLabel_, contentLabel_;
    std::weak_ptr<platform::Layer> left_, right_, white_;
};

// Closes the receiver box 20 points above its lower edge.
class KestoPaymentCreateOrderReceiverBottomCell : public KestoPaymentCreateOrderBaseCell {
public:
    explicit KestoPaymentCreateOrderReceiverBottomCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 30; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

private:
    std::weak_ptr<platform::Layer> left_, right_, bottom_, white_;
};

// No address yet: a button that asks for one.
class KestoPaymentCreateOrderReceiverSetCell : public KestoPaymentCreateOrderBaseCell {
public:
    explicit KestoPaymentCreateOrderReceiverSetCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object);
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void setDelegate(std::weak_ptr<KestoPaymentCreateOrderReceiverSetCellDelegate> d)
    {
        delegate_ = std::move(d);
    }
    std::shared_ptr<platform::Button> setButton() const { return setButton_.lock(); }
    std::shared_ptr<platform::Label> tipLabel() const { return tipLabel_.lock(); }

private:
    std::weak_ptr<platform::View> content_;
    std::weak_ptr<platform::Button> setButton_;
    std::weak_ptr<platform::Label> tipLabel_;
    std::weak_ptr<platform::Layer> left_, right_, bottom_;
    std::weak_ptr<KestoPaymentCreateOrderReceiverSetCellDelegate> delegate_;
};

// The addresses did not load: a button that opens the address list.
class KestoPaymentCreateOrderReceiverErrorCell : public KestoPaymentCreateOrderBaseCell {
public:
    explicit KestoPaymentCreateOrderReceiverErrorCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 68; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void setDelegate(std::weak_ptr<KestoPaymentCreateOrderReceiverErrorCellDelegate> d)
    {
        delegate_ = std::move(d);
    }
    std::shared_ptr<platform::Button> button() const { return button_.lock(); }

private:
    std::weak_ptr<platform::View> content_;
    std::weak_ptr<platform::Button> button_;
    std::weak_ptr<platform::Label> label_;
    std::weak_ptr<KestoPaymentCreateOrderReceiverErrorCellDelegate> delegate_;
};

// The count with its minus and plus buttons; the host wires the buttons' actions.
class KestoPaymentCreateOrderDealCountCell : public KestoPaymentCreateOrderBaseCell {
public:
    explicit KestoPaymentCreateOrderDealCountCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 54; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    std::shared_ptr<platform::Button> minusButton() const { return minus_.lock(); }
    std::shared_ptr<platform::Button> plusButton() const { return plus_.lock(); }
    std::shared_ptr<platform::TextField> countField() const { return field_.lock(); }
    // Called with -1 or +1 when a button is tapped.
    void setCountAction(std::function<void(int)> action) { action_ = std::move(action); }

private:
    std::weak_ptr<platform::TextField> field_;
    std::weak_ptr<platform::Button> minus_, plus_;
    std::weak_ptr<platform::Label> label_;
    std::function<void(int)> action_;
};

class KestoPaymentCreateOrderPayMethodCell : public KestoPaymentCreateOrderBaseCell {
public:
    explicit KestoPaymentCreateOrderPayMethodCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 68; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;
    std::shared_ptr<platform::Label> titleLabel() const { return title_.lock(); }
    std::shared_ptr<platform::Label> subTitleLabel() const { return subTitle_.lock(); }

private:
    std::weak_ptr<QKImageView> left_, check_;
    std::weak_ptr<platform::Label> title_, subTitle_;
};

// The product: picture, title (at most 35 points high) and its style.
class KestoPaymentCreateOrderDealCell : public KestoPaymentCreateOrderBaseCell {
public:
    explicit KestoPaymentCreateOrderDealCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 93; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void prepareForReuse() override;
    std::shared_ptr<platform::Label> titleLabel() const { return title_.lock(); }
    std::shared_ptr<platform::Label> styleLabel() const { return style_.lock(); }
    std::shared_ptr<platform::Label> styleValueLabel() const { return styleValue_.lock(); }

private:
    std::weak_ptr<QKImageView> picture_;
    std::weak_ptr<platform::Label> title_, style_, styleValue_;
};

// A section title ("支付及配送方式").
class KestoPaymentCreateOrderTitleCell : public KestoPaymentCreateOrderBaseCell {
public:
    explicit KestoPaymentCreateOrderTitleCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 25; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    std::shared_ptr<platform::Label> label() const { return label_.lock(); }

private:
    std::weak_ptr<platform::Label> label_;
};

// "包邮", or "运费：" and the amount.
class KestoPaymentCreateOrderCarriageCell : public KestoPaymentCreateOrderBaseCell {
public:
    explicit KestoPaymentCreateOrderCarriageCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 27; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    std::shared_ptr<platform::Label> titleLabel() const { return title_.lock(); }
    std::shared_ptr<platform::Label> contentLabel() const { return content_.lock(); }

private:
    std::weak_ptr<platform::Label> title_, content_;
};

// The delivery note, as high as its text.
class KestoPaymentCreateOrderCarriageDescriptionCell : public KestoPaymentCreateOrderBaseCell {
public:
    explicit KestoPaymentCreateOrderCarriageDescriptionCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Value1,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object);
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void prepareForReuse() override;
    std::shared_ptr<platform::Label> contentLabel() const { return content_.lock(); }

private:
    std::weak_ptr<platform::Label> content_;
};

// Makes the host the delegate of a receiver title, set or error row about to show.
template <class Host>
void KestoPaymentCreateOrderAdoptReceiverRow(platform::TableViewCell& cell, const std::shared_ptr<Host>& host)
{
    if (auto* title = dynamic_cast<KestoPaymentCreateOrderReceiverTitleCell*>(&cell))
        title->setDelegate(std::weak_ptr<KestoPaymentCreateOrderReceiverTitleCellDelegate>(host));
    if (auto* set = dynamic_cast<KestoPaymentCreateOrderReceiverSetCell*>(&cell))
        set->setDelegate(std::weak_ptr<KestoPaymentCreateOrderReceiverSetCellDelegate>(host));
    if (auto* error = dynamic_cast<KestoPaymentCreateOrderReceiverErrorCell*>(&cell))
        error->setDelegate(std::weak_ptr<KestoPaymentCreateOrderReceiverErrorCellDelegate>(host));
}

// The cells of the receiver box's title, set-address, error and bottom rows, which other
// pages show as the form does; none for any other row.
std::optional<QKCellClass> KestoPaymentCreateOrderReceiverBoxCellClass(const std::shared_ptr<platform::Object>& object);

// Each form row to its cell.
class KestoPaymentCreateOrderDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
