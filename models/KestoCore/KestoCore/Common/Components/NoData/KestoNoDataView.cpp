/*
 * Builds two view trees in code, registers them under nib names, and loads one of them as the
 * no-data panel. KestoNoDataViewObject registers the nibs, takes the view from the loaded objects
 * and then fills in texts, colours and pictures; the view itself only keeps its panel centred. The
 * outlets are weak, so the view tree owns the parts, and code that uses an outlet locks it and
 * checks for null first.
 */
#include "models/KestoCore/KestoCore/Common/Components/NoData/KestoNoDataView.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

using namespace platform;

namespace {

std::shared_ptr<Label> centredLabel(const Rect& frame, double size, int lines)
{
    auto label = Label::make(frame);
    label->setFont(Font::systemFont(size));
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(lines);
    return label;
}

// The no-data nib: a 280 x 260 panel in a 320 x 300 view.
std::vector<ObjectPtr> makeNoDataNib()
{
    // The panel sits 20 points in from each side: 320 - 40 = 280 wide, 300 - 40 = 260 high. The
    // frames after it are in the panel's coordinates and stack downwards: picture to 140, title
    // 150 to 172, detail 176 to 212, button 220 to 256.
    auto view = makeShared<KestoNoDataView>(Rect::make(0, 0, 320, 300));
    auto panel = View::make(Rect::make(20, 20, 280, 260));
    auto picture = QKImageView::make(Rect::make(70, 0, 140, 140));
    auto title = centredLabel(Rect::make(0, 150, 280, 22), 16, 1);
    auto detail = centredLabel(Rect::make(0, 176, 280, 36), 13, 2);
    auto button = Button::make(Rect::make(65, 220, 150, 36));
    button->titleLabel()->setFont(Font::systemFont(15));
    // The list's type is spelled out because the four pointers differ in type, and a bare braced
    // list could not be deduced.
    for (const std::shared_ptr<View>& sub :
        std::initializer_list<std::shared_ptr<View>> {picture, title, detail, button})
        panel->addSubview(sub);
    view->addSubview(panel);
    // The outlets do not keep the views alive; once the locals here are gone, only the addSubview
    // calls above do.
    view->tipBackgroundView_ = panel;
    view->centerImageView_ = picture;
    view->titleLabel_ = title;
    view->detailLabel_ = detail;
    view->button_ = button;
    return {view};
}

// The find-more footer's content: the ending line and the button, by tag.
std::vector<ObjectPtr> makeFindMoreNib()
{
    auto content = View::make(Rect::make(0, 0, 320, 80));
    auto line = ImageView::make(Rect::make(20, 20, 280, 1));
    line->setBackgroundColor(Color::fromRGB(0xE5E5E5));
    // This content has no class with outlets, so the tags tell its views apart: 1 for the line, 2
    // for the button. Code that looks them up has to use the same numbers.
    line->setTag(1);
    auto button = Button::make(Rect::make(105, 34, 110, 32));
    button->setTitle(std::string("去看看其他的"), ControlStateNormal);
    button->setTitleColor(Color::fromRGB(0xE63955), ControlStateNormal);
    button->titleLabel()->setFont(Font::systemFont(14));
    button->setTag(2);
    content->addSubview(line);
    content->addSubview(button);
    return {content};
}

} // namespace

void registerKestoTipNibs()
{
    // A name that is already registered is left alone, so a nib registered earlier wins and
    // repeated calls change nothing.
    if (!Nib::hasNib("KestoNoDataView")) Nib::registerNib("KestoNoDataView", makeNoDataNib);
    if (!Nib::hasNib("KestoFindMoreTipView")) Nib::registerNib("KestoFindMoreTipView", makeFindMoreNib);
}

KestoNoDataView::KestoNoDataView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
}

void KestoNoDataView::layoutSubviews()
{
    View::layoutSubviews();
    auto panel = tipBackgroundView();
    // The outlet is empty in a view that was made without the nib.
    if (!panel) return;
    Rect frame = panel->frame();
    // Only the origin changes, the size stays as the nib set it: the 280 x 260 panel in a 375 x
    // 500 view goes to (47.5, 120). In a view smaller than the panel the origin turns negative and
    // the panel sticks out equally on both sides.
    frame.origin = Point::make(
        (bounds().size.width - frame.size.width) / 2, (bounds().size.height - frame.size.height) / 2);
    panel->setFrame(frame);
}

KestoNoDataViewObject::KestoNoDataViewObject()
{
    // Nothing is styled here: the view keeps the nib's look and has no texts until the caller sets
    // them.
    loadView();
}

KestoNoDataViewObject::KestoNoDataViewObject(const std::optional<std::string>& title,
    const std::optional<std::string>& detail, const std::shared_ptr<Image>& centerImage,
    const std::optional<std::string>& buttonTitle)
{
    loadView();
    // loadView leaves the pointer null when the nib gives no suitable view, and there is nothing
    // to style then.
    if (!noDataView_) return;
    auto& view = *noDataView_;
    auto titleLabel = view.titleLabel();
    auto detailLabel = view.detailLabel();
    auto picture = view.centerImageView();
    auto button = view.button();
    if (titleLabel) {
        titleLabel->setTextColor(Color::fromRGB(0x333333));
        titleLabel->setText(title);
        titleLabel->setBackgroundColor(Color::clear());
    }
    if (detailLabel) {
        detailLabel->setTextColor(Color::fromRGB(0x848484));
        detailLabel->setText(detail);
        detailLabel->setBackgroundColor(Color::clear());
    }
    if (picture) {
        picture->setDefaultImage(centerImage);
        picture->setBackgroundColor(Color::clear());
    }
    view.setBackgroundColor(Color::clear());
    if (auto panel = view.tipBackgroundView()) panel->setBackgroundColor(Color::clear());
    if (button) {
        button->setTitle(buttonTitle, ControlStateNormal);
        // The 6-point caps keep the picture's edges unstretched while its middle grows to the
        // button's 150 x 36. Without the picture, no background is set.
        if (auto red = QKURLCache::sharedCache()->imageForURL("bundle://tip_red_bg_btn@2x.png"))
            button->setBackgroundImage(
                red->resizableImageWithCapInsets(EdgeInsets::make(6, 6, 6, 6)), ControlStateNormal);
        button->setTitleColor(Color::white(), ControlStateNormal);
    }
}

void KestoNoDataViewObject::loadView()
{
    // Has to come before the load, which finds a nib by its registered name.
    registerKestoTipNibs();
    const auto objects = Nib::loadNibNamed("KestoNoDataView");
    // Only the first object is looked at, so the nib must list its KestoNoDataView first; an
    // object of another type makes the cast give null.
    if (!objects.empty()) noDataView_ = std::dynamic_pointer_cast<KestoNoDataView>(objects.front());
}
