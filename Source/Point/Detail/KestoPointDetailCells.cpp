/*
 * Builds, fills and lays out the rows of a points goods detail page: the deal, text, disclaimer,
 * raffle winners and receiver rows. For rows of variable height, a static tableView works out the
 * height from the item before any cell is bound, setObject copies the item into the views and
 * requests layout, and layoutSubviews measures the same item again to place them. Both
 * measurements rest on the helpers in KestoPointDetailRowHeights, so a spacing changed in one
 * place has to be changed in the other. Most views are held weakly and owned by the view tree,
 * which is why they are locked before use.
 */
#include "Source/Point/Detail/KestoPointDetailCells.h"

#include <algorithm>

#include "Source/Point/Detail/KestoPointDetailItems.h"
#include "Source/Point/Detail/KestoPointDetailRowHeights.h"
#include "Source/Point/KestoPointViews.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUCombinationVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailRewardDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

using namespace platform;
namespace H = KestoPointDetailRowHeights;

namespace {

using KestoPointViews::bundlePicture;
using KestoPointViews::label;

double screenWidth()
{
    return screenBounds().size.width;
}

// The nib frames of the strip and of its background.
const Rect kStripRect = Rect::make(0, 0, 320, 176);

} // namespace

// --- deal row

KestoPointDetailDealCell::KestoPointDetailDealCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    // Never narrower than the 320 points of the strip's nib frame, which also keeps the
    // right-aligned labels, placed back from this width, clear of the left ones.
    const double width = std::max(320.0, screenWidth());
    // The height of 300 is provisional; layoutSubviews replaces it with one worked out from the
    // picture and title.
    auto content = View::make(Rect::make(0, 0, width, 300));
    contentView()->addSubview(content);
    auto background = View::make(kStripRect);
    background->setBackgroundColor(Color::fromRGB(0xF6F6F6));
    content->addSubview(background);
    auto strip = ScrollView::make(kStripRect);
    strip->setPagingEnabled(true);
    strip->setShowsHorizontalScrollIndicator(false);
    content->addSubview(strip);
    auto title = label(*content, Rect::make(10, 186, width - 20, 21), 15, Color::fromRGB(0x333333));
    // Zero lifts the line limit, so the title can wrap into whatever height layoutSubviews gives
    // it.
    title->setNumberOfLines(0);
    auto info = View::make(Rect::make(0, 207, width, 64));
    content->addSubview(info);
    auto score = label(*info, Rect::make(10, 8, 200, 24), 18, Color::fromRGB(0xE63955));
    auto price = label(*info, Rect::make(10, 36, 100, 18), 13, Color::fromRGB(0xA0A0A0));
    // Sits at the middle of the price label, which spans 36 to 54 in the info view, so it strikes
    // the original price out. Its width of 40 lasts until layoutSubviews measures the price text.
    auto line = View::make(Rect::make(10, 45, 40, 1));
    line->setBackgroundColor(Color::fromRGB(0xA0A0A0));
    info->addSubview(line);
    auto count = label(*info, Rect::make(width - 130, 36, 120, 18), 13, Color::fromRGB(0x848484));
    count->setTextAlignment(TextAlignment::Right);
    auto gradeLabel = label(*info, Rect::make(width - 130, 10, 70, 20), 12, Color::fromRGB(0x848484));
    gradeLabel->setText(std::string("会员等级:"));
    gradeLabel->setTextAlignment(TextAlignment::Right);
    auto grade = ImageView::make(Rect::make(width - 56, 12, 26, 16));
    info->addSubview(grade);
    content_ = content;
    bgImageView_ = background;
    imagesScrollView_ = strip;
    title_ = title;
    infoView_ = info;
    score_ = score;
    price_ = price;
    orgPriceLine_ = line;
    count_ = count;
    gradeLabel_ = gradeLabel;
    gradeImageView_ = grade;
    // These two stay unscaled. Later passes scale a copy of them, so repeated binding or layout
    // does not compound the factor.
    imagesScrollViewRect_ = kStripRect;
    backgroundViewRect_ = kStripRect;
}

// Adds up the picture, a gap of 10, the wrapped title, 5 spare points and the info view's 64. A
// picture height of 176 with a title height of 21 gives 276. A missing item or deal counts as a
// title of height 0.
double KestoPointDetailDealCell::tableView(TableView&, const std::shared_ptr<Object>& object)
{
    auto item = std::dynamic_pointer_cast<KestoPointDetailDealItem>(object);
    const double title = item && item->dealVo ? H::titleHeight(item->dealVo->title) : 0;
    return H::pictureHeight() + 10 + title + 5 + 64;
}

// Writes the points line. It is called from setObject and, for deals of type 1, again from
// layoutSubviews, so it reads everything afresh from item_ and does nothing while the item, its
// deal or the label is absent.
void KestoPointDetailDealCell::fillScore()
{
    auto item = std::dynamic_pointer_cast<KestoPointDetailDealItem>(item_);
    auto label = score();
    if (!item || !item->dealVo || !label) return;
    const auto& vo = *item->dealVo;
    // Types other than 1 cost points alone, so 500 points read "500积分"; type 1 adds a cash part,
    // as in "500积分+5.00元" when the cash text is 5.00.
    if (vo.dealType != 1) {
        label->setText(stringWithFormat("%d积分", vo.needScore));
        return;
    }
    std::string cash = FenToYuanFormat(vo.currentPrice);
    // A chosen SKU combination takes precedence over the deal's own current price. Its curPrice
    // goes in as it stands, without the fen to yuan conversion, and becomes an empty text when it
    // is absent.
    if (item->SKUCombination)
        if (auto combination = item->SKUCombination->objectForKey("property").objectAs<KestoSKUCombinationVo>())
            cash = combination->curPrice.value_or("");
    label->setText(stringWithFormat("%d积分+%@元", vo.needScore, Value(cash)));
}

void KestoPointDetailDealCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(std::move(object));
    auto item = std::dynamic_pointer_cast<KestoPointDetailDealItem>(item_);
    if (!item || !item->dealVo) return;
    const auto& vo = *item->dealVo;
    if (auto l = title()) l->setText(vo.title);
    if (auto grade = gradeImageView()) {
        // Grades up to 1 show neither picture nor caption. Picture names run one behind the grade,
        // so grade 3 loads z2. Hiding is set both ways because a reused cell may carry the state
        // of another deal.
        grade->setHidden(vo.grade <= 1);
        if (vo.grade > 1) grade->setImage(bundlePicture(stringWithFormat("bundle://z%d@2x.png", vo.grade - 1)));
    }
    if (auto l = gradeLabel()) l->setHidden(vo.grade < 2);
    fillScore();
    if (auto l = price()) l->setText(stringWithFormat("￥%@", Value(FenToYuanFormat(vo.price))));
    if (auto l = count()) {
        // The runtime type of the deal, not dealType, decides the wording: a reward deal counts
        // winning places, the others count pieces.
        const bool raffle = std::dynamic_pointer_cast<KestoPointDetailRewardDealVo>(item->dealVo) != nullptr;
        l->setText(stringWithFormat(raffle ? "中奖名额:%d个" : "数量:%d个", vo.dealCount));
    }
    if (auto strip = imagesScrollView()) {
        Rect frame = imagesScrollViewRect_;
        const double scale = H::pictureScale();
        const double height = screenBounds().size.height;
        // Only screens 667 or 736 points high get an enlarged strip, the first with 5 extra points
        // of width; other heights keep 320 by 176. With a scale of 1.2, for instance, the strip
        // would be 389 by 211.2 at 667 and 384 by 211.2 at 736.
        if (height == 667) {
            frame.size = Size {frame.size.width * scale + 5, frame.size.height * scale};
        } else if (height == 736) {
            frame.size = Size {frame.size.width * scale, frame.size.height * scale};
        }
        strip->setFrame(frame);
        // Clears the pictures of the previous binding, which would otherwise pile up under the new
        // ones. The loop walks a copy of the list because removing a view changes the strip's own.
        for (const auto sub : std::vector(strip->subviews()))
            sub->removeFromSuperview();
        const std::size_t pictures = vo.dealImgUrls ? vo.dealImgUrls->count() : 0;
        // One page for each picture: three pictures at a width of 320 make 960. With no picture
        // list the count is 0, the content width is 0 and the loop below does not run.
        strip->setContentSize(Size {frame.size.width * static_cast<double>(pictures), frame.size.height});
        for (std::size_t i = 0; i < pictures; ++i) {
            // Picture width and spacing equal the strip's width, because paging stops at multiples
            // of that width; any other value would leave pages resting between two pictures.
            auto picture = QKImageView::make(
                Rect::make(frame.size.width * static_cast<double>(i), 0, frame.size.width, frame.size.height));
            picture->setDefaultImage(bundlePicture("bundle://common_dealimg_default@2x.png"));
            picture->setUrlPath(vo.dealImgUrls->objectAtIndex(i).stringValue());
            strip->addSubview(picture);
        }
    }
    setBackgroundColor(Color::white());
    // Title height and price width depend on the new texts, so the frames have to be worked out
    // again.
    setNeedsLayout();
}

// Stacks background, title and info view from top to bottom, each placed from the one before it,
// so the order of the steps matters.
void KestoPointDetailDealCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    auto item = std::dynamic_pointer_cast<KestoPointDetailDealItem>(item_);
    auto content = content_.lock();
    auto background = bgImageView_.lock();
    auto titleLabel = title();
    auto info = infoView();
    if (!content || !background || !titleLabel || !info) return;
    const double titleHeight = item && item->dealVo ? H::titleHeight(item->dealVo->title) : 0;
    Rect bg = backgroundViewRect_;
    const double scale = H::pictureScale();
    bg.size = Size {bg.size.width * scale, bg.size.height * scale};
    background->setFrame(bg);
    Rect c = content->frame();
    // Leaves out the 5 spare points counted in tableView, which therefore remain below the
    // content.
    c.size = Size {bounds().size.width, titleHeight + bg.size.height + 10 + 64};
    content->setFrame(c);
    Rect t = titleLabel->frame();
    t.origin.y = bg.maxY() + 10;
    t.size.height = titleHeight;
    titleLabel->setFrame(t);
    Rect i = info->frame();
    // The info view follows the title directly; a title grown from 21 to 42 points pushes it down
    // by 21.
    i.origin.y = t.origin.y + titleHeight;
    i.size.width = bounds().size.width;
    info->setFrame(i);
    if (auto line = orgPriceLine(); line && price()) {
        const auto p = price();
        // Measured at size 13, the size the price label was built with; a different font there
        // needs the same change here, or the line no longer fits the text.
        const double width = sizeWithFont(p->text().value_or(""), Font::systemFont(13)).width;
        Rect pf = p->frame();
        pf.size.width = width;
        p->setFrame(pf);
        Rect l = line->frame();
        l.size.width = width;
        // Aligns the line's right end with the price's. Since both have the measured width, the
        // line starts where the label does: a price 48 wide spans 10 to 58 and the line starts at
        // 58 - 48 = 10.
        l.origin.x = pf.maxX() - width;
        line->setFrame(l);
    }
    // Refreshes the cash part on every layout pass, so a SKU combination set on the item after
    // binding shows up once layout runs again.
    if (item && item->dealVo && item->dealVo->dealType == 1) fillScore();
}

// --- text row

KestoPointDetailDealTextCell::KestoPointDetailDealTextCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    const double width = std::max(320.0, screenWidth());
    auto box = View::make(Rect::make(0, 0, width, 41));
    contentView()->addSubview(box);
    auto title = label(*box, Rect::make(10, 10, width - 20, 18), 14, Color::fromRGB(0x333333));
    // Starts with no height; layoutSubviews sets it from the measured text.
    auto content = label(*box, Rect::make(10, 31, width - 20, 0), 13, Color::fromRGB(0x848484));
    content->setNumberOfLines(0);
    box_ = box;
    title_ = title;
    content_ = content;
}

// The content starts at 31, below the title, and has a margin of 10 beneath it: a text 40 high
// gives a row of 81. An item without a vo is measured as absent text.
double KestoPointDetailDealTextCell::tableView(TableView&, const std::shared_ptr<Object>& object)
{
    auto item = std::dynamic_pointer_cast<KestoPointDetailDealTextItem>(object);
    return H::contentHeight(item && item->vo ? item->vo->content : std::nullopt) + 31 + 10;
}

void KestoPointDetailDealTextCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(std::move(object));
    auto item = std::dynamic_pointer_cast<KestoPointDetailDealTextItem>(item_);
    if (!item || !item->vo) return;
    if (auto l = title()) l->setText(item->vo->title);
    if (auto l = content()) l->setText(item->vo->content);
    setBackgroundColor(Color::white());
    setNeedsLayout();
}

void KestoPointDetailDealTextCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    auto item = std::dynamic_pointer_cast<KestoPointDetailDealTextItem>(item_);
    // Must be the same measurement as in tableView, so that the box set at the end is exactly as
    // high as the row.
    const double height = H::contentHeight(item && item->vo ? item->vo->content : std::nullopt);
    if (auto l = title()) {
        Rect t = l->frame();
        t.origin.y = 10;
        l->setFrame(t);
    }
    if (auto l = content()) {
        Rect c = l->frame();
        c.origin.y = 31;
        c.size.height = height;
        l->setFrame(c);
    }
    if (auto box = box_.lock()) box->setFrame(Rect::make(0, 0, bounds().size.width, height + 31 + 10));
}

// --- disclaimer row

std::shared_ptr<KestoPointDetailDisclaimerView> KestoPointDetailDisclaimerView::make(const Rect& frame)
{
    return makeShared<KestoPointDetailDisclaimerView>(frame);
}

KestoPointDetailDisclaimerView::KestoPointDetailDisclaimerView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    setBackgroundColor(Color::fromRGB(0xE5E5E5));
    // The qualified name is needed: inside this class, the label() accessor hides the helper of
    // the same name.
    auto text = KestoPointViews::label(*this, Rect(), 12, Color::fromRGB(0x808080));
    text->setText(std::string(" 此活动由奎拉发起，与苹果公司无关！"));
    auto icon = ImageView::make(Rect::make(0, 0, 13, 13));
    icon->setImage(bundlePicture("bundle://scoremall_tip@2x.png"));
    addSubview(icon);
    label_ = text;
    imageView_ = icon;
}

// Centres icon and text as one group, measuring the text on each pass so that a changed text or
// font stays centred.
void KestoPointDetailDisclaimerView::layoutSubviews()
{
    View::layoutSubviews();
    auto text = label();
    auto icon = imageView();
    if (!text || !icon) return;
    // The text is measured within 300 by 100 points, which bounds the group's width whatever the
    // view's own size.
    const Size size = sizeWithFont(text->text().value_or(""), text->font(), Size {300, 100});
    const Size bounds = this->bounds().size;
    // The group is the text, 13 points of icon and a gap of 5. In a view 320 wide, a text of 220
    // gives x = (320 - 238) / 2 = 41; the text then starts at 59 and ends at 279, leaving 41 on
    // the right too.
    const double x = (bounds.width - (size.width + 13 + 5)) / 2;
    icon->setFrame(Rect::make(x, (bounds.height - 13) / 2, 13, 13));
    text->setFrame(Rect::make(x + 18, (bounds.height - size.height) / 2, size.width, size.height));
}

KestoPointDetailDisclaimerCell::KestoPointDetailDisclaimerCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    // Held by a strong pointer, unlike the views of the other cells here, so layoutSubviews can
    // use it without locking.
    disclaimerView_ = KestoPointDetailDisclaimerView::make(Rect::make(0, 0, screenWidth(), 30));
    contentView()->addSubview(disclaimerView_);
}

void KestoPointDetailDisclaimerCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    disclaimerView_->setFrame(Rect::make(0, 0, bounds().size.width, bounds().size.height));
}

// --- winner row

KestoPointDetailWinnerListCell::KestoPointDetailWinnerListCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    const double width = std::max(320.0, screenWidth());
    auto box = View::make(Rect::make(0, 0, width, 41));
    contentView()->addSubview(box);
    auto heading = label(*box, Rect::make(10, 10, width - 20, 18), 14, Color::fromRGB(0x333333));
    heading->setText(std::string("中奖名单"));
    // Starts with no height and gets its real one in layoutSubviews. Its top at 36 and the 5
    // points left under it make up the 41 added to the row and box heights.
    auto table = TableView::make(Rect::make(0, 36, width, 0));
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    // The same 24 appears in the row height sum of tableView and in the height of the label built
    // for each line; keep the three equal.
    table->setRowHeight(24);
    box->addSubview(table);
    box_ = box;
    winnersTable_ = table;
}

// The reference points into the bound item or to a shared empty list, so it must not be kept
// across a setObject call, which may replace the item.
const std::vector<std::string>& KestoPointDetailWinnerListCell::entries() const
{
    // By reference: each row drawn read the list, and a copy of it cost as much as the list is long.
    static const std::vector<std::string> none;
    auto item = std::dynamic_pointer_cast<KestoPointDetailWinnerListItem>(item_);
    return item ? item->winners : none;
}

double KestoPointDetailWinnerListCell::tableView(TableView&, const std::shared_ptr<Object>& object)
{
    auto item = std::dynamic_pointer_cast<KestoPointDetailWinnerListItem>(object);
    const std::size_t entries = item ? item->winners.size() : 0;
    // Room for at most five lines: 3 entries give 3 * 24 + 41 = 113 and 4 give 137, while 5 give
    // 161, the value at which longer lists stay.
    return entries > 4 ? 161 : static_cast<double>(entries) * 24 + 41;
}

// Turns a list entry into the markup of one line. The raffle's state travels in the same list as
// the winners, as marker entries compared by value, so these tests have to come before the entry
// is shown as a winner.
std::string KestoPointDetailWinnerListCell::markupFor(const std::string& entry)
{
    if (entry == KestoPointDetailWinnerListItem::inComing) return "抽奖活动未开始，请稍候...";
    if (entry == KestoPointDetailWinnerListItem::inProgress) return "正在抽奖中，请稍后...";
    // Set only once the raffle has ended: it no longer runs.
    if (entry == KestoPointDetailWinnerListItem::finished) return "抽奖活动已结束";
    return stringWithFormat("<font face='System' size=15 color='#000000'>中奖用户: </font> <font face='System' "
                            "size=12 color='#ff3600'>%@</font>",
        Value(entry));
}

void KestoPointDetailWinnerListCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(std::move(object));
    setBackgroundColor(Color::white());
    if (auto table = winnersTable()) {
        // Wired on the first binding and not in the constructor, because shared_from_this works
        // only once a shared pointer owns the cell. The flag keeps later bindings from repeating
        // it.
        if (!wired_) {
            table->setDataSource(std::dynamic_pointer_cast<TableViewDataSource>(shared_from_this()));
            table->setDelegate(std::dynamic_pointer_cast<TableViewDelegate>(shared_from_this()));
            wired_ = true;
        }
        // The inner table reads its lines through entries(), so it must be told when a new item
        // has replaced the list.
        table->reloadData();
    }
    setNeedsLayout();
}

void KestoPointDetailWinnerListCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const double height = H::winnerTableHeight(entries().size());
    if (auto table = winnersTable()) table->setFrame(Rect::make(0, 36, bounds().size.width, height));
    // The box ends 5 points below the table: 36 for the heading area, the table's height, then the
    // rest of the 41.
    if (auto box = box_.lock()) box->setFrame(Rect::make(0, 0, bounds().size.width, height + 41));
}

int KestoPointDetailWinnerListCell::numberOfRowsInSection(TableView&, int)
{
    return static_cast<int>(entries().size());
}

// Serves the inner table, for which this cell is the data source. The label is created once for
// each inner cell and found again by its tag; only the markup changes on reuse.
std::shared_ptr<TableViewCell> KestoPointDetailWinnerListCell::cellForRowAtIndexPath(TableView& table, IndexPath indexPath)
{
    auto cell = table.dequeueReusableCellWithIdentifier("tableCellIdentifier");
    if (!cell) {
        cell = TableViewCell::make(TableViewCellStyle::Default, "tableCellIdentifier");
        cell->setBackgroundColor(Color::clear());
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        auto text = RichTextLabel::make(Rect::make(10, 0, table.bounds().size.width - 20, 24));
        // The tag is how the lookup below finds the label in a reused cell, so both numbers must
        // match.
        text->setTag(10000);
        text->setBackgroundColor(Color::white());
        text->setNumberOfLines(1);
        cell->contentView()->addSubview(text);
    }
    const auto& all = entries();
    if (auto text = std::dynamic_pointer_cast<RichTextLabel>(cell->contentView()->viewWithTag(10000)))
        if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < all.size())
            text->setMarkup(markupFor(all[static_cast<std::size_t>(indexPath.row)]));
    return cell;
}

// --- receiver row

KestoPointDetailReceiverCell::KestoPointDetailReceiverCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setSelectionStyle(TableViewCellSelectionStyle::None);
    const double width = std::max(320.0, screenWidth());
    auto content = View::make(Rect::make(0, 0, width, 104));
    contentView()->addSubview(content);
    auto nameTitle = label(*content, Rect::make(17, 10, 80, 21), 15, Color::fromRGB(0x848484));
    nameTitle->setText(std::string("收货人："));
    auto name = label(*content, Rect::make(97, 10, 209, 21), 15, Color::fromRGB(0x333333));
    auto addressTitle = label(*content, Rect::make(17, 31, 80, 21), 15, Color::fromRGB(0x848484));
    addressTitle->setText(std::string("地址："));
    auto address = label(*content, Rect::make(97, 31, 209, 21), 15, Color::fromRGB(0x333333));
    // Allows the address to wrap; layoutSubviews then moves the phone line down to make room.
    address->setNumberOfLines(0);
    auto phoneTitle = label(*content, Rect::make(17, 52, 80, 21), 15, Color::fromRGB(0x848484));
    phoneTitle->setText(std::string("手机号："));
    auto phone = label(*content, Rect::make(97, 52, 209, 21), 15, Color::fromRGB(0x333333));
    auto change = Button::make(Rect::make(width - 80, 10, 70, 24));
    change->setTitle(std::string("修改"), ControlStateNormal);
    change->setTitleColor(Color::fromRGB(0xE63955), ControlStateNormal);
    // The button lives in the cell's own tree.
    change->addTarget(
        [this](Control&) {
            // The delegate is held weakly and locked at each tap; once it is gone, a tap does
            // nothing.
            if (auto delegate = delegate_.lock()) delegate->receiverClick();
        },
        ControlEventTouchUpInside, this);
    content->addSubview(change);
    myContent_ = content;
    name_ = name;
    address_ = address;
    phoneTitle_ = phoneTitle;
    phone_ = phone;
    changeInfo_ = change;
}

// An address of one line or less gives the fixed 104, which is 21 + 62 + 21. A longer one replaces
// the first 21 with its measured height, so 36 gives 119.
double KestoPointDetailReceiverCell::tableView(TableView&, const std::shared_ptr<Object>& object)
{
    auto item = std::dynamic_pointer_cast<KestoPointDetailReceiverItem>(object);
    const double height = H::addressHeight(item ? item->address : std::nullopt);
    return height > H::addressLineHeight() ? height + 62 + 21 : 104;
}

void KestoPointDetailReceiverCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(std::move(object));
    auto item = std::dynamic_pointer_cast<KestoPointDetailReceiverItem>(item_);
    if (!item) return;
    if (auto b = changeInfo()) b->setHidden(true);
    if (auto l = name_.lock()) l->setText(item->name);
    if (auto l = address_.lock()) l->setText(item->address);
    if (auto l = phone_.lock()) l->setText(item->phone);
    setBackgroundColor(Color::white());
    setNeedsLayout();
}

void KestoPointDetailReceiverCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    auto item = std::dynamic_pointer_cast<KestoPointDetailReceiverItem>(item_);
    double height = H::addressHeight(item ? item->address : std::nullopt);
    // Lifts a short or absent address to the label's nominal 21 points, in step with the fixed 104
    // of tableView.
    if (height <= H::addressLineHeight()) height = 21;
    const double lines = std::max(height, 21.0);
    if (auto content = myContent()) {
        Rect c = content->frame();
        // Matches tableView: 31 above the address, the address itself, 21 for the phone line and
        // 31 below it, that is the address height plus 83.
        c.size = Size {bounds().size.width, lines + 62 + 21};
        content->setFrame(c);
    }
    auto address = this->address();
    auto title = phoneTitle();
    auto phone = phone_.lock();
    if (!address || !title || !phone) return;
    Rect a = address->frame();
    a.size.height = height;
    address->setFrame(a);
    Rect t = title->frame();
    // The phone line follows the end of the address: with the address at 31, a height of 21 puts
    // it at 52, as built, and a height of 36 at 67.
    t.origin.y = a.origin.y + lines;
    title->setFrame(t);
    Rect p = phone->frame();
    // Caption and number share one y so that they stay on the same line.
    p.origin.y = t.origin.y;
    phone->setFrame(p);
}
