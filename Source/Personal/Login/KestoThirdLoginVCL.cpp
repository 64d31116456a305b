/*
 * Builds a dimmed overlay with a black panel of partner buttons and a cancel button, and slides
 * that panel in and out at the bottom of the screen. viewDidLoad parks the panel just below the
 * visible area and has to run before anything moves it. show, dismissView and the cancel button
 * all end in disSelf, which animates. A partner tap goes through handleThirdLogin to the block the
 * owner set.
 */
#include "Source/Personal/Login/KestoThirdLoginVCL.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"

namespace {

// Ties a button's tag, which the owner's block receives, to its picture. Table order is the order
// from left to right.
struct PartnerButton {
    std::int32_t tag;
    const char* picture;
};

constexpr PartnerButton partnerButtons[] = {
    {KestoThirdLoginVCL::taobaoTag, "bundle://login_taobao@2x.png"},
    {KestoThirdLoginVCL::qqTag, "bundle://login_qq@2x.png"},
    {KestoThirdLoginVCL::sinaTag, "bundle://login_sina@2x.png"},
};

// Lets show find the hairline again through the view tree, since no member keeps it.
constexpr int stripTag = 8009;

} // namespace

KestoThirdLoginVCL::KestoThirdLoginVCL(MakeKey key)
    : KestoVCL(key)
{
}

void KestoThirdLoginVCL::viewDidLoad()
{
    KestoVCL::viewDidLoad();
    frameHeight_ = 200;
    auto root = view();
    root->setBackgroundColor(platform::Color::fromRGB(0x000000, 0.6));
    const double width = root->bounds().size.width;
    // Starts at the root's full height, out of sight, so the first show has something to slide up.
    backgroundView_ = platform::View::make({0, root->bounds().size.height, width, frameHeight_});
    backgroundView_->setBackgroundColor(platform::Color::fromRGB(0x000000));
    root->addSubview(backgroundView_);
    auto strip = platform::View::make({0, 0, width, 1});
    strip->setTag(stripTag);
    strip->setBackgroundColor(platform::Color::fromRGB(0x333333));
    backgroundView_->addSubview(strip);
    outView_ = platform::View::make({0, 0, width, 140});
    backgroundView_->addSubview(outView_);
    cancelButton_ = platform::Button::make({0, 150, width, 44});
    cancelButton_->setTitle("取消", platform::ControlStateNormal);
    // Held weakly because the controller owns the button: a strong capture would keep both alive
    // for good.
    std::weak_ptr<KestoThirdLoginVCL> weak = weakAs<KestoThirdLoginVCL>();
    cancelButton_->addTarget(
        [weak](platform::Control&) {
            if (auto self = weak.lock()) self->cancelHandler();
        },
        platform::ControlEventTouchUpInside);
    backgroundView_->addSubview(cancelButton_);
    createThirdLoginButtons();
    if (auto navigator = qkNavigatorView()) navigator->removeFromSuperview();
}

void KestoThirdLoginVCL::createThirdLoginButtons()
{
    std::weak_ptr<KestoThirdLoginVCL> weak = weakAs<KestoThirdLoginVCL>();
    for (const auto& partner : partnerButtons) {
        auto button = platform::Button::make();
        outView_->addSubview(button);
        button->setBackgroundImage(
            QKURLCache::sharedCache()->imageForURL(partner.picture), platform::ControlStateNormal);
        button->setTag(partner.tag);
        button->addTarget(
            [weak](platform::Control& sender) {
                if (auto self = weak.lock())
                    if (auto* tapped = dynamic_cast<platform::Button*>(&sender))
                        self->handleThirdLogin(*tapped);
            },
            platform::ControlEventTouchUpInside);
        buttons_.push_back(button);
    }
}

// Rows of three, 40 in from each side: 156 is three widths of 52, 80 the two margins. At width 320
// the step is 52 + (320 - 156 - 80) / 2 = 94, giving x = 40, 134 and 228.
void KestoThirdLoginVCL::viewWillLayoutSubviews()
{
    KestoVCL::viewWillLayoutSubviews();
    const double width = view()->bounds().size.width;
    double x = 40;
    double y = 60;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setFrame({x, y, 52, 52});
        if (i % 3 == 2) {
            y += 52 + 27;
            x = 40;
        } else {
            x += 52 + (width - 156 - 80) / 2;
        }
    }
}

void KestoThirdLoginVCL::show()
{
    const platform::Rect screen = platform::screenBounds();
    const double w = screen.size.width;
    const double h = screen.size.height;
    if (auto strip = view()->viewWithTag(stripTag)) {
        platform::Rect frame = strip->frame();
        frame.size.width = w;
        strip->setFrame(frame);
    }
    view()->setFrame({0, 0, w, h});
    // Put back below the edge first, so the slide starts from there even if the panel was left up.
    backgroundView_->setFrame({0, h, w, frameHeight_});
    view()->setAlpha(1);
    disSelf(true, 0.3);
}

void KestoThirdLoginVCL::dismissView()
{
    disSelf(false, 0.3);
}

void KestoThirdLoginVCL::cancelHandler()
{
    disSelf(false, 0.3);
}

// On a screen 568 high with a 200 panel, showing ends at y = 368 and hiding at 568. Hiding fades
// the root to alpha 0 but leaves it in the view tree, so show has to reset the alpha.
void KestoThirdLoginVCL::disSelf(bool show, double)
{
    const platform::Rect screen = platform::screenBounds();
    const double w = screen.size.width;
    const double h = screen.size.height;
    auto panel = backgroundView_;
    auto root = view();
    const double height = frameHeight_;
    platform::View::animate(0.3, [panel, root, show, w, h, height] {
        panel->setFrame({0, show ? h - height : h, w, height});
        root->setAlpha(show ? 1 : 0);
    });
}

void KestoThirdLoginVCL::handleThirdLogin(platform::Button& button)
{
    // Without a block the tap does nothing. The panel stays up until it is told to go.
    if (thirdLoginBlock_) thirdLoginBlock_(button.tag(), *this);
}
