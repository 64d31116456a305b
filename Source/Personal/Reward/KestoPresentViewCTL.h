#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "framework/QKUI/Table/QKTableViewCell.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"

class KestoMypresentService;
class KestoRewardOrderVo;
class QKImageView;
namespace platform {
class Button;
class Label;
class RichTextLabel;
class ScrollView;
class TextView;
} // namespace platform

// The detail page's one row: the order and its type (1 prize exchange, 3 points exchange).
class KestoMyPresentVo : public platform::Object {
public:
    std::shared_ptr<KestoRewardOrderVo> detailVo;
    std::int32_t type = 0;
};

// One mall order: the goods (picture, title, attribute, points and value) and the order
// (number, date, type, address, receiver, courier). Main thread.
class KestoPresentDetailCell : public QKTableViewCell {
public:
    explicit KestoPresentDetailCell(MakeKey key,
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = "");
    // Title height + address height + 540.
    static double tableView(platform::TableView&, const std::shared_ptr<platform::Object>& object);
    // A size given for the 320-point screen, on the screen shown.
    static double scaled(double size);
    // The order lines of a record, in the row's order.
    struct Lines {
        std::string number, date, type, receiver, address, courier, attribute, score;
    };
    static Lines linesFor(const KestoRewardOrderVo& order, std::int32_t type);
    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;

    std::shared_ptr<platform::ScrollView> tsv() const { return tsv_.lock(); }
    std::shared_ptr<platform::TextView> goodsDescrible() const { return goodsDescrible_.lock(); }
    std::shared_ptr<platform::Label> orderType() const { return orderType_.lock(); }
    std::shared_ptr<platform::TextView> orderAddress() const { return orderAddress_.lock(); }
    std::shared_ptr<platform::Label> orderTransport() const { return orderTransport_.lock(); }
    std::shared_ptr<platform::RichTextLabel> scoreLabel() const { return scoreLabel_.lock(); }
    std::shared_ptr<platform::Label> orderAlert() const { return orderAlert_.lock(); }
    const std::shared_ptr<KestoRewardOrderVo>& orderVo() const { return orderVo_; }

private:
    std::weak_ptr<QKImageView> backGroundView_;
    std::weak_ptr<platform::ScrollView> tsv_;
    std::weak_ptr<platform::Label> detailAlert_, orderAlert_, orderNum_, orderDate_, orderType_, orderReceiver_,
        addressLabel_, orderTransport_;
    std::weak_ptr<platform::TextView> goodsDescrible_, orderAddress_;
    std::weak_ptr<platform::RichTextLabel> htmlLabel_, scoreLabel_;
    std::shared_ptr<KestoRewardOrderVo> orderVo_;
};

// The detail of one of the user's mall orders, with "我要晒单" for a shipped order not yet
// shown off. Sends no request. The class "KestoPresentViewCTL" for the router. Main thread.
class KestoPresentViewCTL : public KestoTableVCL {
public:
    static constexpr const char* className = "KestoPresentViewCTL";
    static std::shared_ptr<KestoPresentViewCTL> make();
    static void registerClass();
    explicit KestoPresentViewCTL(MakeKey key);

    const std::shared_ptr<KestoRewardOrderVo>& orderVo() const { return orderVo_; }
    std::int32_t orderType() const { return orderType_; }
    std::shared_ptr<platform::Button> rightButton() const { return rightButton_.lock(); }

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void addRightButton();
    void gotopublishPosts();
    void getMyPresentDetailDataFinish();

private:
    std::shared_ptr<KestoRewardOrderVo> orderVo_;
    std::int32_t orderType_ = 0;
    std::shared_ptr<KestoMypresentService> service_;
    std::weak_ptr<platform::Label> titleView_;
    std::weak_ptr<platform::Button> rightButton_;
};
