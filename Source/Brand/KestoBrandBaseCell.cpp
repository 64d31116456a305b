/*
 * Fills one deal item view of a brand list with a deal's title, prices, points, shop mark, state
 * badge and sold count. The view may still show an earlier deal, so each part is either set or
 * cleared. Order matters: the badges are first hidden, then chosen by start time and privilege,
 * and a sold-out or expired state overrides that choice afterwards.
 */
#include "Source/Brand/KestoBrandBaseCell.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemBaseView.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

// Unhides as well as sets the picture, since the view may have been hidden by the reset below or
// for an earlier deal.
void show(QKImageView& view, const char* picture)
{
    view.setHidden(false);
    view.setImage(QKURLCache::sharedCache()->imageForURL(picture), false);
}

} // namespace

void KestoBrandBaseCell::resetItemView(KestoDealListItemBaseView& v, const std::shared_ptr<KestoDealVo>& deal)
{
    // Without a deal nothing is touched, so the view keeps its former content and userData.
    if (!deal) return;
    const KestoDealVo& d = *deal;
    v.soldCountLabel->setText(std::nullopt);
    // The short title wins; a missing or empty one falls back to the full title, and with neither
    // the label is empty.
    std::string title = d.shortTitle.value_or("");
    if (title.empty()) title = d.title.value_or("");
    v.titleLabel->setText(title);
    // Prices are stored in fen and shown in yuan: 3990 stands for 39.9 yuan.
    v.priceLabel->setText(stringWithFormat("¥%@", Value(FenToYuanFormat(d.price))));
    v.marketPriceLabel->setText(stringWithFormat("¥%@", Value(FenToYuanFormat(d.listPrice))));
    v.marketPriceLabel->setTextColor(Color::make(2.0 / 3, 2.0 / 3, 2.0 / 3));
    v.soldCountLabel->setTextColor(Color::make(2.0 / 3, 2.0 / 3, 2.0 / 3));
    v.userData = deal;
    v.postLabel->setText(d.isBaoyou ? std::optional<std::string>("包邮") : std::nullopt);

    std::optional<std::string> points;
    if (d.isFanjifen) {
        points = "返积分";
        // A score listed for the user's current grade replaces the general text, so 50 reads
        // "+50积分". With no scores, or none for that grade, the general text stays.
        if (d.scores && !d.scores->empty()) {
            const Value score = d.scores->objectForKey(
                KestoMyGradeVo::currentGradeKey(KestoDataModelSingleton::sharedInstance().myGradeVo()));
            if (!score.isNilOrNull()) points = stringWithFormat("+%@积分", score);
        }
    }
    v.pointLabel->setText(points);
    v.discountLabel->setText(
        stringWithFormat(" %@折", Value(ComputeDiscount(float(d.listPrice), float(d.price)))));

    auto& mark = *v.tianMaoImageView;
    // The frame is set in both branches because the two marks differ in size and the same view
    // serves both.
    if (d.sourceType == 1) {
        mark.setFrame(Rect::make(0, 0, 37, 16));
        show(mark, "bundle://common_ourshop.png");
    } else {
        mark.setFrame(Rect::make(0, 0, 10, 10));
        if (d.shopType == 1)
            show(mark, "bundle://common_tiaomao_bg@2x.png");
        else
            mark.setHidden(true);
    }

    for (const auto& badge : {v.soldOutImageView, v.todayImageView, v.privilegeImageView}) {
        badge->setHidden(true);
        badge->setBackgroundColor(Color::clear());
    }
    mark.setBackgroundColor(Color::clear());
    v.tipPrivilegeLabel->setHidden(true);

    const bool hasBegin = d.beginTime && !d.beginTime->empty();
    // A deal caught by this check shows the not-started text and no privilege badge, even if it is
    // also isZhuanxiang.
    if (hasBegin && KestoUtil::isBeginStarted(d)) {
        v.tipLabel->setText("未开始");
    } else if (d.isZhuanxiang) {
        show(*v.privilegeImageView, "bundle://common_mobile_privilege@2x.png");
        v.tipPrivilegeLabel->setHidden(false);
        v.tipLabel->setText(std::nullopt);
    } else {
        v.tipLabel->setText(std::nullopt);
    }

    const auto endBadge = [&](const char* picture) {
        v.todayImageView->setHidden(true);
        v.privilegeImageView->setHidden(true);
        show(*v.soldOutImageView, picture);
    };
    // Clearing the tip also lets the expiry check below run, as that one requires an empty tip. A
    // deal both sold out and expired therefore ends with the expired picture, while one still
    // marked not started never gets it.
    if (d.oos == 1) {
        v.tipLabel->setText(std::nullopt);
        endBadge("bundle://muying_sold_out@2x.png");
    }
    if (!v.tipLabel->hasText() && KestoUtil::isDealExpired(d)) endBadge("bundle://muying_sold_end@2x.png");

    // The text was cleared at the top, so hiding the label leaves no count from an earlier deal
    // behind.
    if (d.soldCount < 0 || !KestoUtil::enableDisplaySaleCount(d)) {
        v.soldCountLabel->setHidden(true);
    } else {
        v.soldCountLabel->setHidden(false);
        v.soldCountLabel->setText(stringWithFormat("已售%d", d.soldCount));
    }
    // Has to follow the block above, which would otherwise write the count back.
    if (hasBegin && CompareNowDate(*d.beginTime) == 1) v.soldCountLabel->setText(std::nullopt);
}
