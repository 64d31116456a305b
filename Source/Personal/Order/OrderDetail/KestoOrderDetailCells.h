/*
 * Declares the table cells that draw one order's detail, the data source that matches row items to
 * them, and two helpers for hairlines and price text. Each cell class gives its row height through
 * a static tableView, which works from the item without a cell, and takes its content through
 * setObject. The bordered cells build on one base that owns their content view. Cells hold their
 * labels and buttons weakly, so the accessors return nullptr once a view is gone.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "models/KestoCore/KestoCore/Payment/View/KestoBorderCell.h"
#include "platform/foundation/Value.h"

// Forward declarations are enough here because the header only names these types through
// references and smart pointers. Code that reads a label or a layer, as the tests do, includes the
// full header itself.
class QKImageView;
namespace platform {
class Button;
class Label;
class RichTextLabel;
class TextView;
class View;
} // namespace platform

// Whether one of the direct sublayers of the view's layer carries the name.
bool layerExists(platform::View& view, const std::string& layerName);
// A hairline-high layer named `name` filled with #D1D1D1 along the top of the view, added
// once (implicit animations off).
void addTopLineLayerOnce(platform::View& view, const std::string& name, double width);
// "<font size=12 …>￥</font><font size=14 …>price</font>", with the points run and "+￥"
// in front when the points read above 0.
std::string KestoOrderDetailPriceMarkup(const platform::Value& points, const std::string& yuan);

// The order detail's rows to their cells.
class KestoOrderDetailDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    // The choice goes by the row's object and not by its index: the model puts several item types
    // into one list, and the logistics row is present only for some states, so the rows after it
    // shift by one.
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};

// The base of the detail's bordered rows: their content view in customContent, the plain
// labels set to system font 14 in #444444 on each fill, no selection highlight.
class KestoOrderDetailBaseCell : public KestoBorderCell {
public:
    // bottomLine sets the hairline under the row for the whole cell class. The tests find it drawn
    // for the seller cell and not for the status cell.
    KestoOrderDetailBaseCell(
        MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier, bool bottomLine);
    // Returns a reference to the cell's own pointer, so copy it if it has to outlive the cell. The
    // named layers are looked up on this view's layer, not on the cell's.
    const std::shared_ptr<platform::View>& customContent() const { return customContent_; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    // Layout can run many times in a cell's life, so a layer added during it has to be guarded by
    // its name, or the lines would pile up.
    void layoutSubviews() override;

protected:
    // The caption may be left out for a label whose text arrives later with the item.
    std::shared_ptr<platform::Label> addLabel(const std::string& caption = {});
    // A caption at x 10 and its value right after it, on one line at y.
    struct CaptionedLine {
        // Strong pointers: both labels stay alive while the caller holds the struct, unlike the
        // weak fields of the cells.
        std::shared_ptr<platform::Label> caption, value;
    };
    // The value's x follows from captionWidth: a width of 60 puts the value at 10 + 60 = 70.
    CaptionedLine addCaptionedLine(
        const std::string& caption, double y, double captionWidth, double valueWidth, double height);
    // The labels styled on each fill.
    std::vector<std::weak_ptr<platform::Label>> plainLabels_;

private:
    // The one view the base holds strongly.
    std::shared_ptr<platform::View> customContent_;
};

// The state picks both the text and the clear button: state 5 reads "交易成功" with the button shown,
// state 1 reads "等待买家付款" with it hidden.
class KestoOrderDetailOrderStatusCell : public KestoOrderDetailBaseCell {
public:
    // The defaults let a cell be made without arguments, as makeShared does in the tests. A cell
    // made that way still reports the Value1 style.
    explicit KestoOrderDetailOrderStatusCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    // A fixed height that reads neither argument, so a null object is fine here.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 30; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;
    void layoutSubviews() override;
    std::shared_ptr<platform::Label> statusLabel() const { return statusLabel_.lock(); }
    std::shared_ptr<platform::Button> clearButton() const { return clearButton_.lock(); }

private:
    std::weak_ptr<platform::Label> statusLabel_;
    std::weak_ptr<platform::Button> clearButton_;
};

// Name and phone are shown behind fixed captions, so a missing phone leaves the bare "手机号:".
class KestoOrderDetailOrderContactCell : public KestoOrderDetailBaseCell {
public:
    explicit KestoOrderDetailOrderContactCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    // 77 for an address taller than 20 points in 240, else 72.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object);
    // The address label's place has to stay in step with the height from tableView: y 22 in a row
    // of 72, y 30 in a row of 77.
    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;
    void layoutSubviews() override;
    std::shared_ptr<platform::Label> nameLabel() const { return nameLabel_.lock(); }
    std::shared_ptr<platform::Label> phoneLabel() const { return phoneLabel_.lock(); }
    std::shared_ptr<platform::Label> addressLabel() const { return addressLabel_.lock(); }
    std::shared_ptr<platform::Label> addressContentLabel() const { return addressContentLabel_.lock(); }
    // Hidden for short, empty and long addresses alike; addressContentLabel shows the text.
    std::shared_ptr<platform::TextView> addressTextView() const { return addressTextView_.lock(); }

private:
    std::weak_ptr<platform::Label> nameLabel_, phoneLabel_, addressLabel_, addressContentLabel_;
    std::weak_ptr<platform::TextView> addressTextView_;
};

// The item's price is already in yuan, while its points are still a raw value that may be nil.
// Both end up in one rich text label.
class KestoOrderDetailDealContentCell : public KestoOrderDetailBaseCell {
public:
    explicit KestoOrderDetailDealContentCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 93; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;
    void layoutSubviews() override;
    std::shared_ptr<QKImageView> dealImage() const { return dealImage_.lock(); }
    std::shared_ptr<platform::Label> contentInfo() const { return contentInfo_.lock(); }
    std::shared_ptr<platform::Label> styleInfo() const { return styleInfo_.lock(); }
    std::shared_ptr<platform::Label> scoreLabel() const { return scoreLabel_.lock(); }
    std::shared_ptr<platform::Label> plusLabel() const { return plusLabel_.lock(); }
    std::shared_ptr<platform::Label> signLabel() const { return signLabel_.lock(); }
    std::shared_ptr<platform::Label> priceLabel() const { return priceLabel_.lock(); }
    // Shown while the order is in state 1 and hidden in state 3, so a reused cell has to set it on
    // each fill.
    std::shared_ptr<platform::Button> cancelButton() const { return cancelButton_.lock(); }
    // Carries the whole price, such as "30积分+￥19.9"; scoreLabel and priceLabel stay hidden beside
    // it.
    std::shared_ptr<platform::RichTextLabel> priceHtmlLabel() const { return priceHtmlLabel_.lock(); }

private:
    std::weak_ptr<QKImageView> dealImage_;
    std::weak_ptr<platform::Label> contentInfo_, styleInfo_, scoreLabel_, plusLabel_, signLabel_, priceLabel_;
    std::weak_ptr<platform::Button> cancelButton_;
    std::weak_ptr<platform::RichTextLabel> priceHtmlLabel_;
};

// Postage comes in fen: 600 reads "￥6", while nil, zero or a negative amount reads "包邮".
class KestoOrderDetailDealInfoCell : public KestoOrderDetailBaseCell {
public:
    explicit KestoOrderDetailDealInfoCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 55; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;
    std::shared_ptr<platform::Label> dealCountContentLabel() const { return dealCountContentLabel_.lock(); }
    std::shared_ptr<platform::Label> freightContentLabel() const { return freightContentLabel_.lock(); }
    // Its y depends on the text: 31 for an amount, 33 for "包邮".
    std::shared_ptr<platform::RichTextLabel> freightHtmlLabel() const { return freightHtmlLabel_.lock(); }

private:
    std::weak_ptr<platform::Label> dealCountLabel_, dealCountContentLabel_, freightLabel_, freightSignLabel_,
        freightContentLabel_;
    std::weak_ptr<platform::RichTextLabel> freightHtmlLabel_;
};

class KestoOrderDetailSellerInfoCell : public KestoOrderDetailBaseCell {
public:
    explicit KestoOrderDetailSellerInfoCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 60; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;
    std::shared_ptr<platform::Label> qNumLabel() const { return qNumLabel_.lock(); }

private:
    std::weak_ptr<platform::Label> titleLabel_, QQLabel_, qNumLabel_;
};

// The model adds this row only for shipped or completed orders. Either text may be empty, since a
// missing courier name or number becomes an empty string.
class KestoOrderDetailLogisticsCell : public KestoOrderDetailBaseCell {
public:
    explicit KestoOrderDetailLogisticsCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 60; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;
    void layoutSubviews() override;
    std::shared_ptr<platform::Label> logisticsNameContentLabel() const
    {
        return logisticsNameContentLabel_.lock();
    }
    std::shared_ptr<platform::Label> trackingNumContentLabel() const
    {
        return trackingNumContentLabel_.lock();
    }

private:
    std::weak_ptr<platform::Label> logisticsTitleLabel_, logisticsNameLabel_, logisticsNameContentLabel_,
        trackingNumLabel_, trackingNumContentLabel_;
};

// Both values come straight from the order record, so they are nil when the record lacks them.
class KestoOrderDetailOrderInfoCell : public KestoOrderDetailBaseCell {
public:
    explicit KestoOrderDetailOrderInfoCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 65; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void prepareForReuse() override;
    std::shared_ptr<platform::Label> orderNumContentLabel() const { return orderNumContentLabel_.lock(); }
    std::shared_ptr<platform::Label> orderTimeContentLabel() const { return orderTimeContentLabel_.lock(); }

private:
    std::weak_ptr<platform::Label> orderNumLabel_, orderNumContentLabel_, orderTimeLabel_,
        orderTimeContentLabel_;
};

// A blank spacer; its bordered background draws at most the bottom hairline.
class KestoOrderDetailEmptyCell : public QKTableViewCell {
public:
    explicit KestoOrderDetailEmptyCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    // Unlike the fixed rows, this height is read from the item: 10 by default, 80 for the room at
    // the table's end.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object);
    // needBottomLine reaches the background view here, on each fill, because spacers with and
    // without the line share this class.
    void setObject(std::shared_ptr<platform::Object> object) override;
};
