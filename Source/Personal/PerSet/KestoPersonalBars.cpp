/*
 * Lays out the bars shared by the personal screens and switches the status bar between its two
 * looks. KestoLightTitleBar puts its title strip at the top, then calls KestoBottomNavigator
 * without a title and records where that navigator begins, so a screen can fit its content between
 * contentTop() and contentBottom(). Both work on a screen whose view is already there, and
 * bringNavigatorToFront is meant for after the screen has added its own views.
 */
#include "Source/Personal/PerSet/KestoPersonalBars.h"

#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

using namespace platform;

// Returns null when the screen has no navigator, so a caller checks the result before using it;
// the screen's title has been set by then.
std::shared_ptr<QKNavigatorView> KestoBottomNavigator(QKBaseViewCTL& screen, const std::optional<std::string>& title)
{
    if (title) screen.setTitle(*title);
    addBackButtonToNavigator(screen);
    auto bar = screen.qkNavigatorView();
    if (!bar) return nullptr;
    const Rect bounds = screen.view()->bounds();
    const double height = bar->frame().size.height;
    // The bar keeps its own height and only moves: 44 points high in a view of 568, it starts at
    // 524. The flexible top margin holds it to the bottom edge when the view changes height.
    bar->setFrame(Rect {0, bounds.size.height - height, bounds.size.width, height});
    bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    if (title) {
        bar->setTitleFont(Font::boldSystemFont(16));
        bar->setTitleColor(Color::white());
        if (const auto& item = bar->navigatorItem()) item->setTitle(*title);
    }
    screen.view()->bringSubviewToFront(bar.get());
    return bar;
}

KestoLightTitleBar::KestoLightTitleBar(QKBaseViewCTL& screen, const std::string& title)
{
    auto host = screen.view();
    const Rect bounds = host->bounds();
    auto strip = host->viewWithTag(kKestoStatusStripTag);
    if (strip) strip->setBackgroundColor(Color::fromRGB(0xF9F9F9));
    // Without a status strip the bar starts at 20. A strip at 0 that is 20 high gives the same
    // top, and contentTop() is then 64.
    const double top = strip ? strip->frame().origin.y + strip->frame().size.height : 20;
    topTitleView_ = View::make(Rect {0, top, bounds.size.width, height});
    topTitleView_->setAutoresizingMask(AutoresizingFlexibleWidth);
    topTitleView_->setBackgroundColor(Color::fromRGB(0xF9F9F9));
    auto hairline = Layer::make();
    hairline->setBackgroundColor(Color::fromRGB(0xD3D3D3));
    hairline->setFrame(Rect {0, height - 0.5, bounds.size.width, 0.5});
    topTitleView_->layer()->addSublayer(hairline);
    // Equal margins of 60 points keep the centred text in the middle of the bar: in a 320-point
    // view the label is 200 wide.
    titleLabel_ = Label::make(Rect {60, 0, bounds.size.width - 120, height});
    titleLabel_->setText(title);
    titleLabel_->setFont(Font::systemFont(17));
    titleLabel_->setTextColor(Color::fromRGB(0x444444));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    topTitleView_->addSubview(titleLabel_);
    host->addSubview(topTitleView_);

    // The title is set here because the call below passes none, which also leaves the navigator's
    // font, colour and item untouched.
    screen.setTitle(title);
    auto bar = KestoBottomNavigator(screen, std::nullopt);
    // With no navigator the content may reach the bottom of the view. The value is taken once,
    // while contentTop() reads the current frame.
    contentBottom_ = bar ? bar->frame().origin.y : bounds.size.height;
}

double KestoLightTitleBar::contentTop() const
{
    return topTitleView_->frame().origin.y + height;
}

void KestoLightTitleBar::bringNavigatorToFront(QKBaseViewCTL& screen) const
{
    // The title strip is raised last, so it ends up above the navigator as well.
    if (auto bar = screen.qkNavigatorView()) screen.view()->bringSubviewToFront(bar.get());
    screen.view()->bringSubviewToFront(topTitleView_.get());
}

std::shared_ptr<platform::View> KestoPersonalSectionHeader(double width, double titleX,
    const std::optional<std::string>& title, std::optional<std::uint32_t> colour)
{
    auto header = platform::View::make(platform::Rect {0, 0, width, 24});
    header->setBackgroundColor(platform::Color::clear());
    auto label = platform::Label::make(platform::Rect {titleX, 5, 280, 14});
    label->setBackgroundColor(platform::Color::clear());
    label->setFont(platform::Font::systemFont(14));
    if (colour) label->setTextColor(platform::Color::fromRGB(*colour));
    label->setText(title);
    header->addSubview(label);
    return header;
}

// The style belongs to the whole application, so a screen that passes true when it appears has to
// pass false when it leaves.
void KestoLightStatusBar(bool appearing)
{
    platform::Application::sharedApplication().setStatusBarStyle(
        appearing ? platform::StatusBarStyleDefault : platform::StatusBarStyleLightContent);
}
