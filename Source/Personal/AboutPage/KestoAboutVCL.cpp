/*
 * Builds the about page and decides, while it loads, whether to offer an update. viewDidLoad
 * creates the label and the button, then settingUpdateButtonAppereance compares the configured
 * soft-version record through CheckUpdate and picks one of two states: version text with the
 * button, or version text alone. The record is kept in softVo_, and updateApp later takes the
 * download address from it, so a configuration that arrives after loading changes neither the text
 * nor the address. The appear and disappear overrides switch the status bar for as long as the
 * page shows.
 */
#include "Source/Personal/AboutPage/KestoAboutVCL.h"

#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/UILabel+Category.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoSoftVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"

using namespace platform;

void KestoAboutVCL::registerClass()
{
    // The factory goes in under the same storyboard name and identifier that the next call names
    // as the storyboard's initial screen.
    Storyboard::registerFactory(storyboardName, identifier, [] { return makeShared<KestoAboutVCL>(); });
    Storyboard::registerInitialViewController(storyboardName, identifier);
}

KestoAboutVCL::KestoAboutVCL(MakeKey key)
    : KestoTableVCL(key)
{
}

// Builds the text without touching the page, so it can be called without one. For "2.1.0" with
// newer set it gives a grey "V2.1.0" followed by a red notice; otherwise a single grey run that
// asks for centring itself.
std::string KestoAboutVCL::versionMarkup(const std::string& version, bool newer)
{
    if (newer)
        return stringWithFormat(
            "<font size=11 color='#697486'>V%@</font><font size=11 color='#E63955'> 已有新版本</font>", version);
    return stringWithFormat("<font size=11 color='#697486' alignment='center'>V%@ 已是最新版本</font>", version);
}

void KestoAboutVCL::viewWillAppear(bool animated)
{
    KestoTableVCL::viewWillAppear(animated);
    // True gives the default style with dark text, for a light bar. It must be paired with the
    // false in viewWillDisappear, or the next page keeps dark text.
    KestoLightStatusBar(true);
}

void KestoAboutVCL::viewWillDisappear(bool animated)
{
    KestoTableVCL::viewWillDisappear(animated);
    KestoLightStatusBar(false);
}

void KestoAboutVCL::viewDidLoad()
{
    KestoTableVCL::viewDidLoad();
    // Comes first because contentTop and contentBottom give the scroll view its place. The scroll
    // view fills exactly the space between the two.
    titleBar_.emplace(*this, "关于");
    const double top = titleBar_->contentTop();
    const double width = view()->bounds().size.width;
    backgroudScrollView_ = ScrollView::make(Rect {0, top, width, titleBar_->contentBottom() - top});
    backgroudScrollView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    backgroudScrollView_->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    view()->addSubview(backgroudScrollView_);
    auto name = Label::make(Rect {0, 60, width, 30});
    name->setText(std::string("奎拉"));
    name->setFont(Font::boldSystemFont(24));
    name->setTextColor(Color::fromRGB(0xE63955));
    name->setTextAlignment(TextAlignment::Center);
    backgroudScrollView_->addSubview(name);
    appVersionLabel_ = Label::make(Rect {0, 100, width, 20});
    appVersionLabel_->setTextAlignment(TextAlignment::Center);
    backgroudScrollView_->addSubview(appVersionLabel_);
    auto about = Label::make(Rect {30, 190, width - 60, 60});
    // Zero lifts the line limit, which the text needs: it holds a line break and may wrap on
    // narrow screens.
    about->setNumberOfLines(0);
    about->setFont(Font::systemFont(13));
    about->setTextColor(Color::fromRGB(0x848484));
    about->setTextAlignment(TextAlignment::Center);
    about->setText(std::string("每天精选超值折扣，好货低价一手掌握。\n客服电话：400-000-0000"));
    backgroudScrollView_->addSubview(about);
    // Centred by hand: on a width of 375 the left edge is (375 - 120) / 2 = 127.5.
    renewAppButton_ = Button::make(Rect {(width - 120) / 2, 136, 120, 34});
    renewAppButton_->setBackgroundImage(KestoUtil::imageWithColor(Color::white(), Rect {0, 0, 120, 34}), ControlStateNormal);
    renewAppButton_->setTitle(std::string("立即更新"), ControlStateNormal);
    renewAppButton_->setTitleColor(Color::fromRGB(0xE63955), ControlStateNormal);
    renewAppButton_->titleLabel()->setFont(Font::systemFont(14));
    renewAppButton_->layer()->setCornerRadius(5);
    // Without clipping, the square background image would cover the rounded corners set above.
    renewAppButton_->setClipsToBounds(true);
    renewAppButton_->layer()->setBorderWidth(0.5);
    renewAppButton_->layer()->setBorderColor(Color::fromRGB(0xD3D3D3));
    // The page owns the button and the button owns this handler, so a strong capture would keep
    // the page alive for good.
    auto weakSelf = weakAs<KestoAboutVCL>();
    renewAppButton_->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->updateApp();
        },
        ControlEventTouchUpInside, this);
    backgroudScrollView_->addSubview(renewAppButton_);
    // Dereferences appVersionLabel_ and renewAppButton_, so it has to follow the creation of both.
    settingUpdateButtonAppereance();
    // Runs after the scroll view is added, since a later subview lies above the earlier ones.
    titleBar_->bringNavigatorToFront(*this);
}

void KestoAboutVCL::settingUpdateButtonAppereance()
{
    const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
    // Without a configuration the record is null. CheckUpdate still gets it, and the page then
    // shows the running version as the latest.
    softVo_ = config ? config->softVo : nullptr;
    const int code = CheckUpdate(softVo_);
    // Required and offered updates look the same here; any other code falls through to the hidden
    // button.
    if (code == KestoUpdateCodeRequired || code == KestoUpdateCodeOffered) {
        setUpdateVersionButtonToWork();
        return;
    }
    versionText_ = versionMarkup(KestoDataModelSingleton::sharedInstance().currentVersion().value_or(""), false);
    styleAttributedText(*appVersionLabel_, versionText_);
    renewAppButton_->setHidden(true);
}

void KestoAboutVCL::setUpdateVersionButtonToWork()
{
    renewAppButton_->setHidden(false);
    versionText_ = versionMarkup(KestoDataModelSingleton::sharedInstance().currentVersion().value_or(""), true);
    styleAttributedText(*appVersionLabel_, versionText_);
}

void KestoAboutVCL::updateApp()
{
    // With no record, no address or an empty one the tap does nothing. The return also skips the
    // usage event, so "aboutup" is logged just for taps that handed an address over.
    if (!softVo_ || !softVo_->url || softVo_->url->empty()) return;
    Application::sharedApplication().openURL(*softVo_->url);
    KestoUGCSingleton::sharedInstance().paramsLog("aboutup", Value());
}
