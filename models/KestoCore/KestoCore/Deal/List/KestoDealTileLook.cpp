/*
 * Turns a deal record into the texts, flags and picture names of a tile. The one-argument make
 * fills a fresh look from top to bottom, and later state rules overwrite earlier ones, so their
 * order decides which state wins. The three-argument make runs it first and then adds the
 * promotion tip to the title markup. Besides the deal, the rules read the member's grade from the
 * shared data model and compare the deal's times with the current time.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoDealTileLook.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionHomeOperationVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListPictures.h"
#include "platform/foundation/Format.h"

namespace {

// Prices are held in fen: 1990 gives "¥19.9" and 1 gives "¥0.01".
std::string yuan(std::int32_t fen)
{
    return "¥" + FenToYuanFormat(fen);
}

// Takes back the badges and the circle that an earlier rule may have set. It leaves
// tipPrivilegeShown alone, so an ended mobile-only deal keeps that label.
void soldOutState(KestoDealTileLook& look, const char* text)
{
    look.todayShown = false;
    look.privilegeShown = false;
    look.tipLabel = text;
    look.soldOutPicture = KestoDealListPictures::soldOut;
    look.maskShown = true;
    look.maskCircle = false;
    look.maskTitle = text;
}

// Markup text must not open tags of its own.
std::string escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        // Each input character is looked at once, so the '&' of an entity just written is not
        // escaped again: "<b>" becomes "&lt;b&gt;".
        case '&':
            out += "&amp;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

KestoDealTileLook KestoDealTileLook::make(const KestoDealVo* deal)
{
    KestoDealTileLook look;
    look.titleMarkup = "<font size='14' color='#333333' ></font>";
    if (!deal) return look;
    const KestoDealVo& d = *deal;

    look.title = d.shortTitle.value_or("");
    // An empty short title counts as missing, not just an absent one.
    if (look.title.empty()) look.title = d.title.value_or("");
    look.price = yuan(d.price);
    look.marketPrice = yuan(d.listPrice);
    look.post = d.isBaoyou ? "包邮" : "";

    if (d.isFanjifen) {
        // The general text stays when the scores hold no entry for the member's grade.
        look.point = "返积分";
        if (d.scores && !d.scores->empty()) {
            const platform::Value points = d.scores->objectForKey(
                KestoMyGradeVo::currentGradeKey(KestoDataModelSingleton::sharedInstance().myGradeVo()));
            if (points && !points.isNull()) look.point = platform::stringWithFormat("+%@积分", points);
        }
    }
    look.discount = ComputeDiscount(float(d.listPrice), float(d.price)) + "折";

    // Source type comes before shop type: an own-shop deal with shop type 1 gets the Own mark.
    if (d.sourceType == 1) {
        look.shopMark = ShopMark::Own;
        look.shopMarkPicture = KestoDealListPictures::ownShop;
    } else if (d.shopType == 0) {
        look.shopMark = ShopMark::Hidden;
    } else if (d.shopType == 1) {
        look.shopMark = ShopMark::Mall;
        look.shopMarkPicture = KestoDealListPictures::mallShop;
    } else {
        look.shopMark = ShopMark::Unchanged;
    }

    // Despite its name, isBeginStarted is true here while the begin time still lies ahead.
    const bool notStarted = d.beginTime && !d.beginTime->empty() && KestoUtil::isBeginStarted(d);
    if (notStarted) {
        look.maskShown = true;
        look.maskCircle = true;
        look.maskTitle = "未开始";
        look.tipLabel = "未开始";
        look.soldOutPicture = KestoDealListPictures::notStarted;
    } else if (d.isZhuanxiang) {
        look.privilegeShown = true;
        look.tipPrivilegeShown = true;
        look.tipPrivilege = "手机专享";
    } else if (d.today) {
        look.todayShown = true;
    }

    // Runs after the not-started rule and replaces it: with oos 1 and a begin time tomorrow the
    // tile says "已抢光", without the circle.
    if (d.oos == 1) soldOutState(look, "已抢光");
    // An empty tipLabel means neither rule above applied, so expiry never replaces "未开始" or "已抢光".
    if (look.tipLabel.empty() && KestoUtil::isDealExpired(d)) soldOutState(look, "已结束");

    if (d.soldCount >= 0 && KestoUtil::enableDisplaySaleCount(d)) {
        look.soldCountShown = true;
        look.soldCount = platform::stringWithFormat("已售%d件", d.soldCount);
    }
    // Only the text is cleared; soldCountShown keeps its value for a deal yet to begin.
    if (d.beginTime && !d.beginTime->empty() && CompareNowDate(*d.beginTime) == 1) look.soldCount.clear();

    look.titleMarkup = "<font size='14' color='#333333' >" + escaped(look.title) + "</font>";
    return look;
}

KestoDealTileLook KestoDealTileLook::make(
    const KestoDealVo* deal, std::int32_t dealDetailFrom, const platform::Value& promotionReply)
{
    KestoDealTileLook look = make(deal);
    const auto op = KestoPromotionHomeOperationVo::wrapperOperationVo(promotionReply);
    bool flag = false;
    if (deal && op && op->showPromotionHomePage && (dealDetailFrom == 26 || dealDetailFrom == 0)) {
        // One matching switch is enough, so an own-shop deal with shop type 1 also qualifies
        // through showTianmaoTip alone.
        flag = (deal->sourceType == 1 && op->showShopTip) || (deal->shopType == 1 && op->showTianmaoTip)
            || (deal->shopType == 0 && op->showTaobaoTip);
    }
    look.htmlFlag = flag;
    look.htmlString = op ? op->tip : std::nullopt;
    // The flag alone does not change the markup: without a tip text the plain title from the first
    // make stays. Tip and title are escaped separately, so only the font tags written here act as
    // markup.
    if (flag && look.htmlString && !look.htmlString->empty())
        look.titleMarkup = "<font size='14' color='#E50F3C' >" + escaped(*look.htmlString)
            + "</font><font size='14' color='#333333' >" + escaped(look.title) + "</font>";
    return look;
}
