/*
 * Builds the personal centre's header and the title bar of the same layout file. The header's
 * constructor creates the views with their fixed looks and texts, and layoutSubviews places most
 * of them from the current bounds. Names, points, pictures and button visibility are left to the
 * owner, through the public members.
 */
#include "Source/Personal/Home/KestoPersonalHeaderView.h"

#include "Source/Personal/Home/KestoSettingButton.h"
#include "framework/Core/QKURLCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

using namespace platform;

namespace {

std::shared_ptr<Label> label(double size, Color colour)
{
    auto made = Label::make();
    made->setFont(Font::systemFont(size));
    made->setTextColor(colour);
    made->setBackgroundColor(Color::clear());
    return made;
}

} // namespace

void KestoPersonalHeaderView::registerNib()
{
    // The order is part of the layout file's contract, title view first and header second. The
    // block makes a new pair on each call.
    Nib::registerNib(nibName, [] {
        return std::vector<ObjectPtr> {KestoPersonalTitleView::make(), KestoPersonalHeaderView::make()};
    });
}

std::shared_ptr<KestoPersonalHeaderView> KestoPersonalHeaderView::make(const Rect& frame)
{
    auto header = makeShared<KestoPersonalHeaderView>();
    header->setFrame(frame);
    return header;
}

KestoPersonalHeaderView::KestoPersonalHeaderView(MakeKey key)
    : View(key)
{
    setBackgroundColor(Color::fromRGB(0xE63955));
    topBackgroundImageView = ImageView::make(QKImage("bundle://personal_home_top_bg@2x.png"));
    // Added before mainView, so the picture lies behind the rest of the content.
    addSubview(topBackgroundImageView);
    mainView = View::make();
    addSubview(mainView);
    topBar = View::make();
    mainView->addSubview(topBar);
    settingButton = KestoSettingButton::make();
    topBar->addSubview(settingButton);
    scanButton = KestoSettingButton::make();
    topBar->addSubview(scanButton);

    userInfoImageView = ImageView::make(QKImage("bundle://personal_home_user_default@2x.png"));
    // Half of the 60-point side set in layoutSubviews, which makes the picture a circle; change
    // both together.
    userInfoImageView->layer()->setCornerRadius(30);
    userInfoImageView->layer()->setBorderWidth(2);
    userInfoImageView->layer()->setBorderColor(Color::make(1, 1, 1, 0.6));
    userInfoImageView->setClipsToBounds(true);
    userInfoImageView->setUserInteractionEnabled(true);
    mainView->addSubview(userInfoImageView);
    topNameLabel = label(17, Color::white());
    // Replaces the regular font that label() has set.
    topNameLabel->setFont(Font::boldSystemFont(17));
    mainView->addSubview(topNameLabel);
    welcomeLabel = label(12, Color::make(1, 1, 1, 0.85));
    welcomeLabel->setText("登录后享受更多会员特权");
    mainView->addSubview(welcomeLabel);
    loginButton = Button::make();
    loginButton->setTitle("立即登录", ControlStateNormal);
    loginButton->setTitleColor(Color::fromRGB(0xE63955), ControlStateNormal);
    loginButton->titleLabel()->setFont(Font::systemFont(14));
    mainView->addSubview(loginButton);
    scoreLabel = label(13, Color::white());
    mainView->addSubview(scoreLabel);
    gradeLabel = label(13, Color::white());
    gradeLabel->setText("会员等级");
    mainView->addSubview(gradeLabel);
    gradeImageView = ImageView::make();
    mainView->addSubview(gradeImageView);
    nextImageView = ImageView::make(QKImage("bundle://personal_home_header_next@2x.png"));
    mainView->addSubview(nextImageView);
    signButton = Button::make();
    // This button and remindButton start hidden, and layoutSubviews gives them no frame, so
    // showing one takes a frame as well.
    signButton->setHidden(true);
    mainView->addSubview(signButton);
    remindButton = Button::make();
    remindButton->setHidden(true);
    mainView->addSubview(remindButton);
}

// The bar hangs from the top edge and the user block from the bottom edge, so a taller header
// widens the gap between them.
void KestoPersonalHeaderView::layoutSubviews()
{
    View::layoutSubviews();
    const double w = bounds().size.width;
    const double h = bounds().size.height;
    mainView->setFrame({0, 0, w, h});
    topBar->setFrame({0, 20, w, 44});
    settingButton->setFrame({8, 4, 40, 38});
    scanButton->setFrame({w - 48, 4, 40, 38});
    const double picture = 60;
    // Keeps 22 points below the picture: a height of 200 gives 200 - 60 - 22 = 118.
    const double top = h - picture - 22;
    userInfoImageView->setFrame({20, top, picture, picture});
    // 20 + 60 + 14 = 94. At a width of 320 the name then gets 320 - 94 - 40 = 186 points.
    const double textX = 20 + picture + 14;
    topNameLabel->setFrame({textX, top + 4, w - textX - 40, 22});
    welcomeLabel->setFrame({textX, top + 32, w - textX - 20, 16});
    // A background image sets the button's size, so it is drawn unscaled.
    if (auto image = loginButton->backgroundImageForState(ControlStateNormal)) {
        const Size size = image->size();
        loginButton->setFrame({textX, top + 28, size.width, size.height});
    } else {
        // Ends at textX + 90, 8 points before the welcome line's start beside a visible button.
        loginButton->setFrame({textX, top + 28, 90, 26});
    }
    // The login button replaces the welcome line for a guest.
    if (!loginButton->isHidden()) welcomeLabel->setFrame({textX + 98, top + 33, w - textX - 118, 16});
    // Points, grade and grade picture share one line: with textX 94 they start at 94, 228 and 284.
    // It overlaps the login button's place, so the owner shows one or the other.
    scoreLabel->setFrame({textX, top + 34, 130, 18});
    gradeLabel->setFrame({textX + 134, top + 34, 56, 18});
    gradeImageView->setFrame({textX + 190, top + 34, 18, 18});
    if (auto next = nextImageView->image()) {
        const Size size = next->size();
        // Centred on the user's picture: an image 18 points high starts (60 - 18) / 2 = 21 below
        // its top.
        nextImageView->setFrame({w - 20 - size.width, top + (picture - size.height) / 2, size.width, size.height});
    }
}

std::shared_ptr<KestoPersonalTitleView> KestoPersonalTitleView::make(const Rect& frame)
{
    auto title = makeShared<KestoPersonalTitleView>();
    title->setFrame(frame);
    return title;
}

// Only creates and adds the views; they get no frames here.
KestoPersonalTitleView::KestoPersonalTitleView(MakeKey key)
    : View(key)
{
    settingBtn = Button::make();
    scanBtn = Button::make();
    titleLabel = Label::make();
    titleLabel->setText("我的");
    for (const auto& view : std::vector<std::shared_ptr<View>> {settingBtn, scanBtn, titleLabel}) addSubview(view);
}
