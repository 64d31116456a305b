/*
 * Draws one personal-centre row from a KestoPersonalNormalItem. The constructor builds all the
 * fixed views once, setObject resets and fills them for a row, and layoutSubviews places the side
 * label, arrow and hairlines by the cell's size and the row's place. Cells are reused, so whatever
 * one row shows must be undone for the next. The side texts and marks depend on the row's tag and,
 * for some tags, on the shared data model.
 */
#include "Source/Personal/Home/KestoPersonalNormalCell.h"

#include "Source/Personal/Home/KestoPersonalNormalItem.h"
#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoHeartWishBVO.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {

constexpr unsigned sideRed = 0xE63955;
// The icon ends at 15 + 23 = 38, which leaves 12 points before the title.
constexpr double titleX = 50;

// Logged in with an id of at least two characters: the counts of the rows show only then.
bool userWithId()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    // Tested from left to right, so a null user or a missing id ends the check before size() is
    // read. "u1" passes, "7" does not.
    return user && user->userId && user->userId->size() >= 2;
}

} // namespace

// Local wishes are counted by the wish store when one is installed.
std::function<int()>& KestoPersonalLocalWishCounter()
{
    // One function object for the whole program, handed out by reference so that assigning to the
    // result installs a counter. Calling it while empty would throw, so test it first.
    static std::function<int()> counter;
    return counter;
}

void KestoPersonalNormalCell::registerNib()
{
    Nib::registerNib(className, [] {
        return std::vector<ObjectPtr> {makeShared<KestoPersonalNormalCell>(TableViewCellStyle::Default, className)};
    });
}

KestoPersonalNormalCell::KestoPersonalNormalCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    topLayer_ = Layer::make();
    bottomLayer_ = Layer::make();
    // The hairlines have no frame until layoutSubviews knows the row's place.
    for (const auto& line : {topLayer_, bottomLayer_}) {
        line->setOpacity(0.9);
        line->setBackgroundColor(Color::fromRGB(0xE5E5E5));
        layer()->addSublayer(line);
    }
    auto background = View::make();
    background->setBackgroundColor(Color::white());
    setBackgroundView(background);
    theSelectedView_ = View::make();
    theSelectedView_->setBackgroundColor(Color::make(217 / 255.0, 217 / 255.0, 217 / 255.0, 1));
    theSelectedView_->setOpaque(true);

    const auto& content = contentView();
    itemImageView_ = ImageView::make(Rect {15, 12, 23, 23});
    content->addSubview(itemImageView_);
    titleLabel_ = Label::make(Rect {titleX, 13, 160, 21});
    titleLabel_->setFont(Font::systemFont(14));
    titleLabel_->setTextColor(Color::fromRGB(0x333333));
    content->addSubview(titleLabel_);
    // The x of 0 is provisional; setObject moves the tip behind the title once the text is known.
    tipImageView_ = ImageView::make(Rect {0, 14, 60, 19});
    tipImageView_->setHidden(true);
    content->addSubview(tipImageView_);
    markImg_ = ImageView::make(Rect {120, 16, 28, 15});
    markImg_->setImage(QKImage("bundle://personal_home_new_mark.png"));
    markImg_->setHidden(true);
    content->addSubview(markImg_);
    userIdnetityLabel_ = Label::make(Rect {0, 12, 120, 23});
    userIdnetityLabel_->setFont(Font::systemFont(13));
    userIdnetityLabel_->setTextAlignment(TextAlignment::Right);
    userIdnetityLabel_->setHidden(true);
    content->addSubview(userIdnetityLabel_);
    arrowView_ = ImageView::make(QKImage("bundle://personal_home_arrow.png"));
    content->addSubview(arrowView_);
}

// Unhides the label even for an empty text, which the wish-list row needs for the picture it puts
// inside the label.
void KestoPersonalNormalCell::showSideText(const std::string& text, unsigned colour)
{
    userIdnetityLabel_->setHidden(false);
    userIdnetityLabel_->setTextColor(Color::fromRGB(colour));
    userIdnetityLabel_->setText(text);
}

void KestoPersonalNormalCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    auto row = std::dynamic_pointer_cast<KestoPersonalNormalItem>(item_);
    // With another kind of object the views keep what they showed before.
    if (!row) return;
    titleLabel_->setText(row->title);
    itemImageView_->setImage(row->itemImage);
    setBackgroundColor(Color::white());
    setAccessoryType(TableViewCellAccessoryType::None);
    userIdnetityLabel_->setHidden(true);
    userIdnetityLabel_->setText(std::nullopt);
    markImg_->setHidden(true);
    tipImageView_->setHidden(true);
    // The picture is a subview of the side label, so clearing the text would not remove it from a
    // reused cell.
    if (wishReachedView_) {
        wishReachedView_->removeFromSuperview();
        wishReachedView_.reset();
    }
    auto& model = KestoDataModelSingleton::sharedInstance();
    switch (row->personalRowTag) {
    case KestoPersonalRowTag::identity: {
        showSideText(row->itemMessage.value_or(""), sideRed);
        if (!model.userEverChooseAnIdetity()) {
            tipImageView_->setHidden(false);
            tipImageView_->setImage(QKImage("bundle://student_has_benefits.png"));
            Rect frame = tipImageView_->frame();
            // Puts the tip 5 points after the title's text: a text 56 points wide gives 56 + 50 +
            // 5 = 111. The font must match the title label's.
            frame.origin.x = sizeWithFont(row->title.value_or(""), Font::systemFont(14)).width
                + titleLabel_->frame().origin.x + 5;
            tipImageView_->setFrame(frame);
        }
        break;
    }
    case KestoPersonalRowTag::firstOrder:
        markImg_->setHidden(!row->showNewMark);
        break;
    case KestoPersonalRowTag::coupons:
        // A count of 3 shows "3"; zero or less leaves the label blank.
        showSideText(row->tiketsNumber >= 1 ? stringWithFormat("%d", row->tiketsNumber) : "", sideRed);
        break;
    case KestoPersonalRowTag::wishList: {
        const auto record = model.heartReachedBvo().objectAs<KestoHeartWishReachedBVO>();
        const int reachedCount = record ? record->count.intValue() : 0;
        // Comes before the check below, so a row that stops there has a visible but blank label.
        showSideText("", sideRed);
        // Goes on when either count is positive and the user has a usable id. After that the
        // reached picture comes first, then the record's count, and the local count only without a
        // record.
        if ((row->tiketsNumber <= 0 && reachedCount < 1) || !userWithId()) break;
        if (model.isWishReached() == 1) {
            wishReachedView_ = ImageView::make(Rect {49, 0, 59, 23});
            wishReachedView_->setImage(QKImage("bundle://personal_wishList_reach@2x.png"));
            userIdnetityLabel_->addSubview(wishReachedView_);
        } else if (record) {
            // With tiketsNumber 2 and a record counting 0 the text stays blank; a record, even of
            // zero, keeps the local count out.
            userIdnetityLabel_->setText(reachedCount >= 1 ? stringWithFormat("%d", reachedCount) : "");
        } else {
            const int local = KestoPersonalLocalWishCounter() ? KestoPersonalLocalWishCounter()() : 0;
            userIdnetityLabel_->setText(local != 0 ? stringWithFormat("%d", local) : "");
        }
        break;
    }
    case KestoPersonalRowTag::customerService:
        // Without a message the label stays hidden from the reset above.
        if (row->itemMessage && !row->itemMessage->empty()) showSideText(*row->itemMessage, 0x999999);
        break;
    default:
        break;
    }
}

void KestoPersonalNormalCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const Rect full {0, 0, bounds().size.width, bounds().size.height};
    if (backgroundView()) backgroundView()->setFrame(full);
    theSelectedView_->setFrame(full);
    // Set only when it differs, so repeated layout passes don't install the same view again.
    if (selectedBackgroundView() != theSelectedView_) setSelectedBackgroundView(theSelectedView_);
    const double w = full.size.width;
    const double h = full.size.height;
    // Ends 30 points from the right edge, clear of the arrow's 15-point margin: at a width of 320
    // it spans 170 to 290.
    userIdnetityLabel_->setFrame({w - 30 - 120, 12, 120, 23});
    if (arrowView_->image()) {
        const Size size = arrowView_->image()->size();
        arrowView_->setFrame({w - 15 - size.width, (h - size.height) / 2, size.width, size.height});
    }
    auto row = std::dynamic_pointer_cast<KestoPersonalNormalItem>(item_);
    if (!row) return;
    // A row draws its lower line, and only the first or a single one draws an upper line too, so
    // neighbours don't double it. Lines between rows are inset by 10 points, while those at the
    // section's ends run the full width.
    switch (row->personalItemRowPlace) {
    case KestoPersonalNormalItem::First:
        topLayer_->setFrame({0, 0, w, 0.5});
        bottomLayer_->setFrame({10, h - 0.5, w - 20, 0.5});
        break;
    case KestoPersonalNormalItem::Middle:
        // The empty frame removes the upper line that a reused cell may have from being a first
        // row.
        topLayer_->setFrame({});
        bottomLayer_->setFrame({10, h - 0.5, w - 20, 0.5});
        break;
    case KestoPersonalNormalItem::Last:
        topLayer_->setFrame({});
        bottomLayer_->setFrame({0, h - 0.5, w, 0.5});
        break;
    case KestoPersonalNormalItem::Single:
        topLayer_->setFrame({0, 0, w, 0.5});
        bottomLayer_->setFrame({0, h - 0.5, w, 0.5});
        break;
    default:
        break;
    }
}
