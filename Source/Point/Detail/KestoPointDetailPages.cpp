/*
 * Carries the steps the points pages have in common and keeps no state of its own: the user and
 * the router come from singletons, and the screen is passed in. Before a spend, activeUser either
 * yields a user or opens the page that is needed first; addressQuery and firstAddress form the two
 * ends of the address request. After it, showSpendReply turns the status into a tip, and
 * forwardTip leads from a tip's tag through the page's table to forwardTipAction. placeTable and
 * placeBar divide the view between them, so both need the same barHeight.
 */
#include "Source/Point/Detail/KestoPointDetailPages.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

using namespace platform;

namespace KestoPointDetailPages {

std::optional<Date> timeOf(const std::optional<std::string>& text)
{
    if (!text) return std::nullopt;
    return DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(*text);
}

std::shared_ptr<QKUserVo> currentUser()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    // A user object with a missing or empty id counts as signed out. The pointer is returned by
    // value, so the caller keeps its user even if the singleton's is replaced meanwhile.
    return user && user->userId && !user->userId->empty() ? user : nullptr;
}

KestoForwardDelegate& router()
{
    return KestoForwardSingleton::sharedInstance().forward();
}

std::shared_ptr<QKUserVo> activeUser()
{
    // A null result means a page has already been opened, so the caller has only to stop. The
    // sign-in check must come first, as userStatus is read through the pointer.
    auto user = currentUser();
    if (!user) {
        router().openLoginPage(Value());
        return nullptr;
    }
    if (user->userStatus == 1) {
        router().openAwakeAcountPage(Value());
        return nullptr;
    }
    return user;
}

std::shared_ptr<KestoAddressListVo> firstAddress(const Value& answer)
{
    // No items array and an empty one both end in null; entries after the first are not looked at.
    const Array* addresses = answer["items"].array();
    return addresses && !addresses->empty() ? addresses->firstObject().objectAs<KestoAddressListVo>() : nullptr;
}

DictionaryPtr addressQuery(const QKUserVo& user)
{
    return makeDictionary(
        {{"user_id", Value(user.userId)}, {"access_token", Value(user.token)}, {"default", Value(1)}});
}

void forwardTipAction(TipAction action, const std::shared_ptr<ViewController>& from)
{
    // There is no default, so a new TipAction does nothing here until it gets its own case.
    switch (action) {
    case TipAction::ChangeAddress:
        KestoForwardSegue::ForwardTo(Value::dictionary({{"_standard_identifier", Value("KestoAddress")}}), from);
        break;
    case TipAction::NewAddress:
        // The calling page travels along under addressListVCL, so the opened page can reach it.
        KestoForwardSegue::ForwardTo(
            Value::dictionary({{"_standard_identifier", Value("KestoAddress@KestoAddressDetailCTL")},
                {"addressStyle", Value(2)}, {"addressListVCL", Value(std::static_pointer_cast<Object>(from))}}),
            from);
        break;
    case TipAction::PointRules:
        router().openPointRulePage(Value());
        break;
    case TipAction::ShowOrder:
        router().openPublishPostsPage(Value());
        break;
    case TipAction::BindPhone:
        router().openAwakeAcountPage(Value());
        break;
    }
}

bool forwardTip(int tag, std::span<const TipForward> forwards, const std::shared_ptr<ViewController>& from)
{
    // The first entry with the tag wins; a later one with the same tag is not reached.
    for (const TipForward& forward : forwards)
        if (forward.tag == tag) {
            forwardTipAction(forward.action, from);
            return true;
        }
    return false;
}

std::shared_ptr<platform::TableView> placeTable(KestoTableVCL& screen, double barHeight)
{
    using namespace platform;
    auto root = screen.view();
    const bool ios7 = NeedResetUIStyleLikeIOS7();
    if (ios7) {
        root->setBackgroundColor(Color::fromRGB(0xE63955));
        // A view not yet in a parent keeps its frame and only gets the colour.
        if (auto parent = root->superview()) {
            Rect frame = parent->bounds();
            frame.origin.y += 20;
            root->setFrame(frame);
        }
    }
    // Read after the frame may have been replaced above, since the table is measured from the
    // final size.
    const Rect frame = root->bounds();
    const double top = ios7 ? 20 : 0;
    // Ends barHeight above the foot in both styles: in a 568-point view with a bar of 44, it runs
    // from 20 for 504 points, or from 0 for 524.
    auto table = TableView::make(Rect::make(0, top, frame.size.width, frame.size.height - (top + barHeight)));
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // Handed over weakly, so the table does not keep its screen alive.
    table->setDelegate(screen.weakAs<TableViewDelegate>());
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(Color::white());
    root->addSubview(table);
    screen.setTableView(table);
    return table;
}

std::shared_ptr<platform::Label> titleLabel(const std::string& text)
{
    using namespace platform;
    auto title = Label::make(Rect::make(0, 0, 150, 21));
    title->setTextAlignment(TextAlignment::Center);
    title->setTextColor(Color::white());
    title->setBackgroundColor(Color::clear());
    title->setText(text);
    return title;
}

std::shared_ptr<QKNavigatorView> placeBar(QKBaseViewCTL& screen, double barHeight)
{
    using namespace platform;
    addBackButtonToNavigator(screen);
    auto bar = screen.qkNavigatorView();
    // A screen without a navigator view gets no bar, and the caller gets null.
    if (!bar) return nullptr;
    const Rect bounds = screen.view()->bounds();
    bar->setFrame(Rect::make(0, bounds.size.height - barHeight, bounds.size.width, barHeight));
    // The flexible top margin keeps the bar at the foot, with its height unchanged, when the view
    // grows or shrinks.
    bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    return bar;
}

void showSpendReply(
    platform::ViewController& screen, const platform::Value& reply, const std::function<void(int status)>& own)
{
    using namespace platform;
    const Value status = reply.isDictionary() ? reply["status"] : Value();
    // A missing status has to leave here: read as a number it could pass for one of the cases
    // below, such as 0, the not-signed-in tip.
    if (status.isNilOrNull()) return;
    const auto systemAlert = [](const std::string& message) {
        AlertView::make(std::nullopt, message, {}, std::string("确认"))->show();
    };
    switch (status.intValue()) {
    case 0:
        showTextTip(screen, std::string("亲，您还没有登录哦"));
        break;
    case 1:
    case 5:
    case 7:
    case 8:
        own(status.intValue());
        break;
    case 2:
        systemAlert("真遗憾，该商品已经兑换光了，下次早点来哦");
        break;
    case 3:
        showTextTip(screen, std::string("抱歉，您已经兑换过该商品！"));
        break;
    case 4:
        showTextTip(screen, std::string("抱歉，该商品未找到"));
        break;
    case 6:
        showTextTip(screen, std::string("抱歉，达到每月兑换上限10"));
        break;
    case 9:
        showTextTip(screen, std::string("该活动已结束或者还未开始"));
        break;
    // A status not listed falls back on the reply's own message in an alert; if that is absent,
    // null or empty, the general failure tip is shown.
    default: {
        const Value message = reply["message"];
        const std::string text = message.isNilOrNull() ? std::string() : message.stringValue();
        if (!text.empty())
            systemAlert(text);
        else
            showFailTip(screen, std::string("兑换失败！"));
    }
    }
}

} // namespace KestoPointDetailPages
