/*
 * Declares the table rows for a list of lucky draws and for the page of a single draw. The data
 * source at the end maps a row's object to a cell class, and the static functions of that class
 * give the row height and reuse identifier without needing an instance. A cell instance then takes
 * its object through setObject and arranges its subviews in layoutSubviews. Cells hold their
 * subviews and delegates weakly, so something else must own these. Taps leave through two small
 * delegate interfaces, while the winners' row is itself data source and delegate for a table
 * nested inside it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Table/QKTableViewCell.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

// Forward declarations are enough here because the header only holds smart pointers to these types
// or takes references to them. Code that calls anything on a label, button or image obtained from
// a getter must include that type's own header.
class KestoMyLuckyDrawVo;
class QKImageView;
namespace platform {
class Button;
class Label;
class Layer;
class TableView;
class View;
} // namespace platform

// The list row and the summary row: picture, title, price, struck list price, the
// participants (hidden at 0); the list row also the badge of the draw's state.
class KestoMyLuckyDrawCell : public KestoBaseCell {
public:
    explicit KestoMyLuckyDrawCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    // Height of the row in points. It is static, so it is chosen by the class named at compile
    // time and not by the dynamic type of a cell: a derived row that needs another height has to
    // declare its own version, which hides this one.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 98; }
    // The identifier must differ between row classes. A subclass that did not redeclare it would
    // inherit this string, and its cells would share a reuse identifier with the list rows.
    static std::optional<std::string> qkIdentifier() { return std::string("KestoMyLuckyDrawCell"); }
    // The badge of a state; nullopt outside -1 to 2.
    static std::optional<std::string> badgeFor(std::int32_t lotteryStatus);
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

    // Returns a reference to the member, so what the caller sees changes when the cell is given
    // another draw. Copy the shared_ptr to keep one draw across reuse of the cell.
    const std::shared_ptr<KestoMyLuckyDrawVo>& drawVo() const { return drawVo_; }
    const std::string& dealId() const { return dealId_; }
    std::int32_t status() const { return status_; }
    std::int32_t prizeNumber() const { return prizeNumber_; }
    // This getter and the ones below lock a weak pointer and therefore return null once the
    // subview is gone. Test the result before using it.
    std::shared_ptr<QKImageView> goodImageView() const { return goodImageView_.lock(); }
    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::Label> priceLabel() const { return priceLabel_.lock(); }
    std::shared_ptr<platform::Label> listPriceLabel() const { return listPriceLabel_.lock(); }
    std::shared_ptr<platform::View> deleteLineImageView() const { return deleteLineImageView_.lock(); }
    std::shared_ptr<platform::Label> canyuCountLabel() const { return canyuCountLabel_.lock(); }
    std::shared_ptr<QKImageView> statusImageView() const { return statusImageView_.lock(); }
    const std::optional<std::string>& badge() const { return badge_; }

protected:
    // The list row moves its list price 10 points after the price, the summary 5.
    virtual double listPriceGap() const { return 10; }
    // Like listPriceGap, this is a virtual hook for the summary row. Called from the base
    // constructor it would still give the base answer, true, even for a summary row, so the choice
    // has to be read after construction, for example while filling or laying out.
    virtual bool showsBadge() const { return true; }
    // The strike is a view of its own and not part of the label's text. It has to be placed again
    // whenever the list price moves or its text changes width, otherwise the line stays at the old
    // position.
    void placeStrikeLine();

private:
    std::shared_ptr<KestoMyLuckyDrawVo> drawVo_;
    std::string dealId_;
    // The initial 0 lies inside the -1 to 2 range of badgeFor, so it cannot serve as a mark for a
    // cell that has no draw yet.
    std::int32_t status_ = 0;
    std::int32_t prizeNumber_ = 0;
    std::optional<std::string> badge_;
    std::weak_ptr<QKImageView> goodImageView_, statusImageView_;
    std::weak_ptr<platform::Label> titleLabel_, priceLabel_, listPriceLabel_, canyuCountLabel_;
    std::weak_ptr<platform::View> deleteLineImageView_;
};

// The summary row reuses the list row's constructors, subviews and filling, and differs only in
// the two static answers and the two hooks below. It adds no state, so a change to the base cell's
// layout reaches both rows.
class KestoMyLuckyDrawDetailCell : public KestoMyLuckyDrawCell {
public:
    using KestoMyLuckyDrawCell::KestoMyLuckyDrawCell;
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 100; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoMyLuckyDrawDetailCell"); }

protected:
    // With a price that ends at x = 120, the list price starts at 125 here and at 130 in the list
    // row.
    double listPriceGap() const override { return 5; }
    bool showsBadge() const override { return false; }
};

// Receives the tap on the share button. The method has an empty body instead of being pure, so an
// implementer may leave it out and the tap then does nothing.
class KestoMyLuckyDrawShareCellDelegate {
public:
    virtual ~KestoMyLuckyDrawShareCellDelegate() = default;
    virtual void clickShare() { }
};

// The single code with the share button; the seconds left until the lottery's end.
class KestoMyLuckyDrawShareCell : public QKTableViewCell {
public:
    explicit KestoMyLuckyDrawShareCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 172; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoMyLuckyDrawShareCell"); }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    // Leads from the button to the delegate's clickShare. As the delegate is held weakly, it must
    // be locked for the call, and the tap has no receiver if its owner has already gone.
    void handleShare();
    void setDelegate(std::weak_ptr<KestoMyLuckyDrawShareCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    // Returns the stored number as it is. The getter consults no clock, so the value goes down
    // only if other code writes the member.
    std::int32_t totalSeconds() const { return totalSeconds_; }
    std::shared_ptr<platform::Label> lotteryCode() const { return lotteryCode_.lock(); }
    std::shared_ptr<platform::Label> shareLabel() const { return shareLabel_.lock(); }
    std::shared_ptr<platform::Button> shareButton() const { return shareButton_.lock(); }

private:
    std::weak_ptr<KestoMyLuckyDrawShareCellDelegate> delegate_;
    std::int32_t totalSeconds_ = 0;
    std::weak_ptr<platform::Label> lab_, lotteryCode_, shareLabel_;
    std::weak_ptr<platform::Button> shareButton_;
};

// The result ("参与成功！", "很遗憾，未中奖", "中奖啦!") and the codes.
class KestoMyLuckyDrawNotWinNumberCell : public QKTableViewCell {
public:
    explicit KestoMyLuckyDrawNotWinNumberCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 111; }
    static std::optional<std::string> qkIdentifier()
    {
        return std::string("KestoMyLuckyDrawNotWinNumberCell");
    }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    // In this class status_ is the label with the result text, and the numeric state is
    // lotteryStatus_. In KestoMyLuckyDrawCell the name status_ stands for the number.
    std::shared_ptr<platform::Label> lotteryStatusLabel() const { return status_.lock(); }
    std::shared_ptr<platform::Label> lab() const { return lab_.lock(); }
    std::shared_ptr<platform::Label> lotteryCode() const { return code1_.lock(); }
    // The second code has a label of its own next to the one returned by lotteryCode.
    std::shared_ptr<platform::Label> lotteryCode2() const { return code2_.lock(); }

private:
    std::int32_t lotteryStatus_ = 0;
    std::weak_ptr<platform::Label> status_, lab_, code1_, code2_;
};

// A fixed-height row with one label for its code and no layoutSubviews of its own, so
// repositioning on a size change is left to the base class.
class KestoMyLuckyDrawNumberCell : public QKTableViewCell {
public:
    explicit KestoMyLuckyDrawNumberCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 124; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoMyLuckyDrawNumberCell"); }
    void setObject(std::shared_ptr<platform::Object> object) override;
    std::shared_ptr<platform::Label> lotteryCode() const { return code_.lock(); }

private:
    std::weak_ptr<platform::Label> code_;
};

class KestoMyLuckyDrawOpenTimeCell : public KestoBaseCell {
public:
    explicit KestoMyLuckyDrawOpenTimeCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 45; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoMyLuckyDrawOpenTimeCell"); }
    // "%d年%d月%d日" of the date part; nullopt without three "-"-separated parts.
    static std::optional<std::string> dateText(const std::optional<std::string>& prizeTime);
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    std::shared_ptr<platform::Label> openTimeLabel() const { return label_.lock(); }

private:
    std::weak_ptr<platform::Label> caption_, label_;
};

// The cells that open with the separator band.
class KestoMyLuckyDrawBandCell : public QKTableViewCell {
public:
    explicit KestoMyLuckyDrawBandCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    // Places the band's layers. A derived cell that overrides layoutSubviews replaces this version
    // and must call it, or the band is not laid out; derived cells without an override get it
    // directly.
    void layoutSubviews() override;
    std::shared_ptr<platform::Layer> lineLayer2() const { return lineLayer2_.lock(); }
    // The lottery detail text's height in 12-point type within 280 points; 0 without text.
    static double textHeight(const std::shared_ptr<platform::Object>& object);

protected:
    // Shared helper for the derived rows. The result is a shared_ptr, which the derived classes
    // keep only as a weak_ptr member.
    std::shared_ptr<platform::Label> addText(const platform::Rect& frame, const std::string& text);

private:
    std::weak_ptr<platform::Layer> lineLayer1_, lineLayer2_, lineLayer3_;
};

class KestoMyLuckyDrawInstructionCell : public KestoMyLuckyDrawBandCell {
public:
    explicit KestoMyLuckyDrawInstructionCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object)
    {
        // The measured text plus 119 points of fixed space: a text 30 points high gives a row of
        // 149, and no text gives 119. If the fixed labels change in number or position, the 104
        // has to follow.
        return textHeight(object) + 104 + 15;
    }
    static std::optional<std::string> qkIdentifier()
    {
        return std::string("KestoMyLuckyDrawInstructionCell");
    }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    std::shared_ptr<platform::Label> instructionLabel() const { return one_.lock(); }
    std::shared_ptr<platform::Label> twoInstructionLabel() const { return two_.lock(); }
    std::shared_ptr<platform::Label> threeInstructionLabel() const { return three_.lock(); }
    std::shared_ptr<platform::Label> fourInstructionLabel() const { return four_.lock(); }

private:
    std::weak_ptr<platform::Label> one_, two_, three_, four_;
};

// A shorter variant of the instruction row, with a getter for one label instead of four. Its fixed
// part is 88 points instead of 119, so the same text makes a row 31 points lower.
class KestoMyLuckyDrawDeleteTwoInstruCell : public KestoMyLuckyDrawBandCell {
public:
    explicit KestoMyLuckyDrawDeleteTwoInstruCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object)
    {
        // A text 30 points high gives 118, and no text gives 88.
        return textHeight(object) + 73 + 15;
    }
    static std::optional<std::string> qkIdentifier()
    {
        return std::string("KestoMyLuckyDrawDeleteTwoInstruCell");
    }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    std::shared_ptr<platform::Label> instructionLabel() const { return one_.lock(); }

private:
    std::weak_ptr<platform::Label> one_;
};

// Declares neither setObject nor fields, so it keeps nothing from the row's object and its height
// stays at 71 points.
class KestoMyLuckyDrawHeadInstructionCell : public KestoMyLuckyDrawBandCell {
public:
    explicit KestoMyLuckyDrawHeadInstructionCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 71; }
    static std::optional<std::string> qkIdentifier()
    {
        return std::string("KestoMyLuckyDrawHeadInstructionCell");
    }
};

class KestoMyLuckyDrawLogisticsCell : public KestoMyLuckyDrawBandCell {
public:
    explicit KestoMyLuckyDrawLogisticsCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 105; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoMyLuckyDrawLogisticsCell"); }
    void setObject(std::shared_ptr<platform::Object> object) override;
    std::shared_ptr<platform::Label> deliveryId() const { return delivery_.lock(); }
    std::shared_ptr<platform::Label> logisticsCompany() const { return company_.lock(); }

private:
    std::weak_ptr<platform::Label> delivery_, company_;
};

// One winner: name, code and phone in thirds.
class KestoWinUserCell : public platform::TableViewCell {
public:
    explicit KestoWinUserCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    void layoutSubviews() override;
    std::shared_ptr<platform::Label> nameLabel() const { return name_.lock(); }
    std::shared_ptr<platform::Label> lotteryCodeLabel() const { return code_.lock(); }
    std::shared_ptr<platform::Label> phoneLabel() const { return phone_.lock(); }

private:
    std::weak_ptr<platform::Label> name_, code_, phone_;
    std::weak_ptr<platform::View> lineOne_, lineTwo_;
};

// Plays two parts: a row of 206 points in the outer table, and data source and delegate for the
// inner table of winners. Even without the heading, 206 points hold at most six full rows of 30
// (180 points), so a longer list does not fit at once.
class KestoMyLuckyDrawWinListCell : public KestoMyLuckyDrawBandCell,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
public:
    explicit KestoMyLuckyDrawWinListCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    // Height of this whole cell in the outer table; heightForRowAtIndexPath below is for the
    // winners' rows inside it.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 206; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoMyLuckyDrawWinListCell"); }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    std::shared_ptr<platform::TableView> winUserTableView() const { return table_.lock(); }
    const platform::ArrayPtr& winUser() const { return winUser_; }

    int numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView&, platform::IndexPath indexPath) override;
    // Ignores both arguments, so the height is the same for all rows and the optional is always
    // filled.
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override
    {
        return 30;
    }

private:
    platform::ArrayPtr winUser_;
    bool wired_ = false;
    std::weak_ptr<platform::TableView> table_;
    std::weak_ptr<platform::View> headView_, lineOne_, lineTwo_;
    std::weak_ptr<platform::Label> winUserLabel_, winNumberLabel_, phoneNumberLabel_;
};

class KestoMyLuckyDrawButtonCellDelegate {
public:
    virtual ~KestoMyLuckyDrawButtonCellDelegate() = default;
    // Takes a plain string, while the cell stores its address as an optional. The missing case
    // must therefore be settled before the call, as the delegate cannot tell it from an ordinary
    // string.
    virtual void clickLotteryDetail(const std::string&) { }
};

class KestoMyLuckyDrawButtonCell : public QKTableViewCell {
public:
    explicit KestoMyLuckyDrawButtonCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 80; }
    static std::optional<std::string> qkIdentifier() { return std::string("KestoMyLuckyDrawButtonCell"); }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void goLotteryDetailPag();
    // Stores only a weak reference, so setting a delegate does not prolong its life and a delegate
    // that owns the table forms no cycle with the cell.
    void setDelegate(std::weak_ptr<KestoMyLuckyDrawButtonCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::optional<std::string>& showUrl() const { return showUrl_; }
    std::shared_ptr<platform::Button> luckyDrawBtn() const { return button_.lock(); }

private:
    std::weak_ptr<KestoMyLuckyDrawButtonCellDelegate> delegate_;
    // Stays nullopt until an address is stored, which keeps "no address" apart from an empty one.
    std::optional<std::string> showUrl_;
    std::weak_ptr<platform::Button> button_;
};

// The rows of my lucky draws and of a lucky draw's page, with the load-more row.
class KestoMyLuckyDrawDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    // Chooses the cell class from the row's object. A new kind of row needs its class and a case
    // here, and the class returned must be one whose setObject understands that object, because
    // all rows receive it as a plain platform::Object.
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};
