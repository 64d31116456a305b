/*
 * The lottery result page is one table whose rows are plain objects: the model makes them from a
 * draw, the data source maps each object to a cell class, and the cell takes the object in
 * setObject. A share starts in the cell with the share button, reaches the page through a weak
 * delegate and leads to the model's second draw, after which another item type stands for the code
 * row. Row heights are fixed per cell class, so they do not depend on the data.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Table/QKModel.h"
#include "framework/QKUI/Table/QKTableViewCell.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBaseCell.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"

class KestoAddressListVo;
class KestoDeleteLineLabel;
class KestoLotteryDetailHeaderItem;
class KestoLotteryDetailHeaderVo;
class KestoLotteryService;
class KestoShareVo;
class QKImageView;
namespace platform {
class Button;
class Label;
class TextView;
} // namespace platform

// The row object for a code that can still be shared. KestoLotteryResultVerifCodeItem has the same
// single field, so only the type tells the two rows apart; merging them would lose the choice of
// cell.
class KestoLotteryResultShareVerifyCodeItem : public platform::Object {
public:
    std::optional<std::string> verifyCode;
};

class KestoLotteryResultVerifCodeItem : public platform::Object {
public:
    std::optional<std::string> verifyCode;
};

class KestoLotteryResultTimeItem : public platform::Object {
public:
    std::optional<std::string> lotteryTime; // "yyyy年MM月dd日"
};

// The result page's model: the first draw as the page loads, the second after a share.
// items holds one section (a KestoTableRows): the header, then the code and time rows.
class KestoLotteryResultModel : public QKModel {
public:
    KestoLotteryResultModel();

    std::shared_ptr<KestoLotteryService> lotteryService;
    std::shared_ptr<KestoLotteryDetailHeaderItem> headerItem;
    std::shared_ptr<KestoAddressListVo> addressVo;
    // "meta" of the last draw reply's "user_status"; below 0: the server refused the login.
    std::int32_t cookieStatus = 0;
    std::shared_ptr<KestoLotteryDetailHeaderVo> deal;
    std::shared_ptr<KestoShareVo> shareVo;
    std::optional<std::string> code;

    // The first draw. Without a logged-in user the failure gets an empty error record, so
    // the page does not wait for an answer that never comes.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // The second draw, after a share: both codes in one row without a share button.
    void lotteryAction(Completion completion, Failure failure);
    // KestoLotteryResetShareVo decorates the link for one shareType and puts it in the message
    // too, so content built for one channel must be built again before it goes to another.
    void resetShareVoContent(int shareType);
    static std::optional<std::string> formatDateString(const std::optional<std::string>& time);
    std::vector<std::shared_ptr<platform::Object>>& rows();

private:
    void draw(bool second, Completion completion, Failure failure);
};

class KestoLotteryResultHeaderCell : public KestoBaseCell {
public:
    explicit KestoLotteryResultHeaderCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    // The row height, static because it can then be asked for before a cell exists. Both arguments
    // are ignored: a long title has to fit in 100, as the row does not grow.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 100; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    std::shared_ptr<KestoLotteryDetailHeaderVo> headerVo() const;
    std::shared_ptr<platform::Label> titleLabel() const { return title_.lock(); }
    std::shared_ptr<platform::Label> priceLabel() const { return price_.lock(); }
    std::shared_ptr<KestoDeleteLineLabel> listPriceLabel() const { return listPrice_.lock(); }
    std::shared_ptr<platform::Label> drawNumLabel() const { return drawNum_.lock(); }

private:
    // Weak pointers do not keep the views alive: each view needs another owner, such as the cell's
    // view tree, by the time its creator's pointer goes. The accessors lock these pointers, so
    // they give null once a view is gone and callers must check.
    std::weak_ptr<QKImageView> picture_;
    std::weak_ptr<platform::Label> title_, price_, drawNum_;
    std::weak_ptr<KestoDeleteLineLabel> listPrice_;
    std::weak_ptr<platform::View> line_;
};

class KestoLotteryResultShareVerifyCodeCellDelegate {
public:
    virtual ~KestoLotteryResultShareVerifyCodeCellDelegate() = default;
    virtual void clickShare() = 0;
};

class KestoLotteryResultShareVerifyCodeCell : public KestoBaseCell {
public:
    explicit KestoLotteryResultShareVerifyCodeCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    // This is 61 more than the 111 of KestoLotteryResultVerifyCodeCell, which has no share button.
    // The code row therefore shrinks when the second draw replaces the item, and the row below it
    // moves up.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 172; }
    static std::optional<std::string> qkIdentifier()
    {
        return std::string("KestoLotteryResultShareVerifyCodeCell");
    }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void setDelegate(std::weak_ptr<KestoLotteryResultShareVerifyCodeCellDelegate> d)
    {
        delegate_ = std::move(d);
    }
    void shareAction();
    std::shared_ptr<platform::Label> lab() const { return lab_.lock(); }
    std::shared_ptr<platform::Label> veriyCodeLabel() const { return code_.lock(); }
    std::shared_ptr<platform::Button> shareButton() const { return share_.lock(); }

private:
    // Weak, so a cell that outlives the page does not keep it alive, and page and cells form no
    // ownership cycle. Lock it before each call; the result is null when no delegate was set or
    // the page is gone.
    std::weak_ptr<KestoLotteryResultShareVerifyCodeCellDelegate> delegate_;
    std::weak_ptr<platform::Label> lab_, code_;
    std::weak_ptr<platform::Button> share_;
};

class KestoLotteryResultVerifyCodeCell : public KestoBaseCell {
public:
    explicit KestoLotteryResultVerifyCodeCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 111; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    std::shared_ptr<platform::Label> lab() const { return lab_.lock(); }
    std::shared_ptr<platform::Label> veriyCodeLabel() const { return code_.lock(); }

private:
    std::weak_ptr<platform::Label> lab_, code_;
};

class KestoLotteryResultTimeCell : public QKTableViewCell {
public:
    explicit KestoLotteryResultTimeCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>&) { return 44; }
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    std::shared_ptr<platform::Label> lotteryTimeLabel() const { return time_.lock(); }

private:
    std::weak_ptr<platform::Label> caption_, time_;
};

class KestoLotteryResultDataSource : public QKSectionedDataSource {
public:
    using QKSectionedDataSource::QKSectionedDataSource;
    QKCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
};

// The draw of a lottery entry and its result: the deal, the code and the prize date; a
// share earns a second code. "Lottery@KestoLotteryResultVCL" with "headerItem" and
// "addressVo". A login the server refuses ends on the device. Main thread.
class KestoLotteryResultVCL : public KestoTableVCL, public KestoLotteryResultShareVerifyCodeCellDelegate {
public:
    // These two names, joined with "@", give the page's address. They must match the storyboard
    // resource, because the lookup goes by string and the compiler cannot notice a mismatch.
    static constexpr const char* storyboardName = "Lottery";
    static constexpr const char* identifier = "KestoLotteryResultVCL";

    static std::shared_ptr<KestoLotteryResultVCL> make();
    static void registerClass();
    explicit KestoLotteryResultVCL(MakeKey key);

    std::shared_ptr<KestoLotteryResultModel> resultModel() const;
    const std::shared_ptr<KestoLotteryDetailHeaderVo>& headerVo() const { return headerVo_; }
    const std::shared_ptr<platform::View>& footView() const { return footView_; }

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void loadItems() override;
    void reloadTableData() override;
    void dealError(const QKErrorDescriptionPtr& error) override;
    // The table's frame: the page's tips and loading view cover the table.
    platform::Rect getLoadingRect() override;
    void clickShare() override;
    // Takes the same flag as the finish callback of KestoShowLotteryShareSheet. That callback runs
    // while the sheet is still on the host, just before it is removed.
    void shareFinished(bool success);
    void logOutSingleton();
    void showFailTip(const std::string& text);
    void showSuccessTip(const std::string& text);
    void goBackFromNavigator();

    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView&, int) override { return 0; }
    // The gap under the section. With the share button the content is 100 + 172 + 44 + 10 = 326
    // high; after the second draw it is 100 + 111 + 44 + 10 = 265.
    std::optional<double> heightForFooterInSection(platform::TableView&, int) override { return 10; }
    std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView&, int) override;

private:
    std::shared_ptr<KestoLotteryDetailHeaderVo> headerVo_;
    // Held strongly, so the footer survives while no table shows it. The label below is weak and
    // must be locked and checked before its text is set.
    std::shared_ptr<platform::View> footView_;
    std::weak_ptr<platform::Label> footTextView_;
};
