/*
 * Shows one mall order as a page that holds a single tall table row. The page takes the order and
 * its type from its parameters, builds its table and title in viewDidLoad, then wraps the order in
 * a row object for the data source, which picks the detail cell. The cell's static height function
 * leaves its measurements in file-level variables, setObject fills in the texts from linesFor, and
 * layoutSubviews stacks the views with those measurements. A second row with another title would
 * overwrite them.
 */
#include "Source/Personal/Reward/KestoPresentViewCTL.h"

#include <algorithm>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "Source/Personal/Score/KestoPersonalScoreDataSource.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoRewardOrderVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoMypresentService.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

using namespace platform;

namespace {

// Written when the table asks for the row's height, read when the row lays out; the page
// shows a single row.
double htmlLabelHeight = 0;
// Counts only toward the row's height; layoutSubviews measures the address text itself.
double goodsDescribleHeight = 0;
double scoreLabelHeight = 40;

// Absent and empty text both give 0 without being measured, so callers add their own padding: a
// missing title still gets 0 + 10.
double textHeight(const std::optional<std::string>& text, Font font, double width, double most = kUnbounded,
    LineBreakMode mode = LineBreakMode::WordWrap)
{
    if (!text || text->empty()) return 0;
    return sizeWithFont(*text, font, Size {width, most}, mode).height;
}

// Works on its own copy and drops spaces and newlines; tabs stay. Comparing single bytes cannot
// split a Chinese character, because every byte of a multi-byte UTF-8 character is above 0x7F.
std::string withoutBlanks(std::string text)
{
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }), text.end());
    return text;
}

// Adds the label to its parent before returning it. The cell's fields are weak, so the parent view
// has to keep the label alive.
std::shared_ptr<Label> label(View& parent, Font font, Color color)
{
    auto made = Label::make();
    made->setFont(font);
    made->setTextColor(color);
    made->setBackgroundColor(Color::clear());
    parent.addSubview(made);
    return made;
}

} // namespace

// Builds the views once, without frames or order data: setObject supplies the texts and
// layoutSubviews the positions. The order of adding matters, since later views lie on top; the
// background goes in first so that the picture strip covers it.
KestoPresentDetailCell::KestoPresentDetailCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    auto& content = *contentView();
    const Color grey = Color::fromRGB(0x808080);
    auto background = QKImageView::make();
    content.addSubview(background);
    backGroundView_ = background;
    auto strip = ScrollView::make();
    strip->setPagingEnabled(true);
    strip->setShowsHorizontalScrollIndicator(false);
    strip->setShowsVerticalScrollIndicator(false);
    strip->setBackgroundColor(Color::fromRGB(0xE5E5E5));
    content.addSubview(strip);
    tsv_ = strip;
    detailAlert_ = label(content, Font::boldSystemFont(14), Color::black());
    // Not interactive text views; what does not fit their frame is cut at its edge.
    auto title = TextView::make();
    title->setFont(Font::boldSystemFont(14));
    title->setUserInteractionEnabled(false);
    title->setClipsToBounds(true);
    content.addSubview(title);
    goodsDescrible_ = title;
    // The markup lines start at their tops, clear of the heading under them.
    auto attribute = RichTextLabel::make();
    attribute->setDrawsFromTop(true);
    attribute->setParagraphReplacement(std::string());
    attribute->setBackgroundColor(Color::clear());
    content.addSubview(attribute);
    htmlLabel_ = attribute;
    auto score = RichTextLabel::make();
    score->setDrawsFromTop(true);
    score->setUserInteractionEnabled(false);
    score->setBackgroundColor(Color::clear());
    content.addSubview(score);
    scoreLabel_ = score;
    orderAlert_ = label(content, Font::boldSystemFont(14), Color::black());
    orderNum_ = label(content, Font::systemFont(12), grey);
    orderDate_ = label(content, Font::systemFont(12), grey);
    orderType_ = label(content, Font::systemFont(12), grey);
    auto receiver = label(content, Font::systemFont(12), grey);
    receiver->setLineBreakMode(LineBreakMode::Clip);
    orderReceiver_ = receiver;
    addressLabel_ = label(content, Font::systemFont(12), grey);
    auto address = TextView::make();
    address->setTextColor(grey);
    address->setBackgroundColor(Color::clear());
    address->setUserInteractionEnabled(false);
    address->setClipsToBounds(true);
    content.addSubview(address);
    orderAddress_ = address;
    auto courier = label(content, Font::systemFont(12), grey);
    // Any number of lines, broken at characters: layoutSubviews measures this text with the same
    // break mode, and the two must agree or the frame will not fit the text.
    courier->setNumberOfLines(0);
    courier->setLineBreakMode(LineBreakMode::CharWrap);
    orderTransport_ = courier;
}

// Only the two larger iPhone sizes are converted; on any other screen the size comes back
// unchanged, so 280 stays 280.
double KestoPresentDetailCell::scaled(double size)
{
    if (QKIsIPhone6()) return QKGetIphone6HeightByScaleWidth320Height(static_cast<float>(size));
    if (QKIsIPhone6Plus()) return QKGetIphone6PlusHeightByScaleWidth320Height(static_cast<float>(size));
    return size;
}

// Must run before the row is laid out, because it sets the heights layoutSubviews reads. With a
// title 17 high and an address 34 high it stores 27, 44 and 40, and returns 111 + 480 = 591.
// Another kind of object, or a row without an order, counts both texts as 0 and gives 540.
double KestoPresentDetailCell::tableView(TableView&, const std::shared_ptr<Object>& object)
{
    auto item = std::dynamic_pointer_cast<KestoMyPresentVo>(object);
    const auto& order = item ? item->detailVo : nullptr;
    const double title = order ? textHeight(order->title, Font::systemFont(14), 300) : 0;
    const double address = order ? textHeight(order->info, Font::systemFont(14), 320) : 0;
    htmlLabelHeight = title + 10;
    goodsDescribleHeight = address + 10;
    scoreLabelHeight = 40;
    return htmlLabelHeight + goodsDescribleHeight + scoreLabelHeight + 370 + 30 + 80;
}

KestoPresentDetailCell::Lines KestoPresentDetailCell::linesFor(
    const KestoRewardOrderVo& order, std::int32_t type)
{
    // An absent field reads as the empty text inside its line.
    const auto text = [](const std::optional<std::string>& value) { return Value(value.value_or("")); };
    Lines lines;
    lines.number = stringWithFormat("订  单  号：%@", text(order.no));
    lines.date = stringWithFormat("成交日期： %@", text(order.created_at));
    // Types above 1 read as a points exchange, so 3 does; 1 and the default 0 read as a prize
    // exchange.
    lines.type = type > 1 ? "订单类型：积分兑换" : "订单类型：奖品兑换";
    lines.receiver = stringWithFormat("收  货  人：%@", text(order.consignee_name));
    lines.address = withoutBlanks(order.info.value_or(""));
    // The courier line needs a non-empty number and a name that is present; otherwise it says that
    // there is no logistics information yet.
    const bool courier = order.courier_no && !order.courier_no->empty() && order.courier_name;
    lines.courier = stringWithFormat("物流单号：%@",
        courier ? Value(stringWithFormat("%@ %@", text(order.courier_name), text(order.courier_no)))
                : Value("暂无物流信息"));
    lines.attribute
        = stringWithFormat("<font face=AmericanTypewriter size=12 color='black'>%@</font> <font face=Futura "
                           "size=12 color='#ff9183'>%@</font> ",
            Value("商品属性："), text(order.sku_attr));
    // The price is read as a whole number of fen, hundredths of a yuan, and converted for display;
    // the score is printed as it is.
    lines.score = stringWithFormat("<font face=Futura size=13 color='#ff9183'>%@</font> <font face=Futura "
                                   "size=12 color='gray'>%@</font> ",
        Value(stringWithFormat("%d分", order.score)),
        Value(stringWithFormat("价值￥%@", Value(FenToYuanFormat(Value(order.price).intValue())))));
    return lines;
}

// The argument is moved into the base class, so the row is read back from item_ afterwards. An
// object of another type leaves the cell as it was. A row without an order clears orderVo_ but
// keeps the texts already shown.
void KestoPresentDetailCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(std::move(object));
    auto item = std::dynamic_pointer_cast<KestoMyPresentVo>(item_);
    if (!item) return;
    setSelectionStyle(TableViewCellSelectionStyle::None);
    orderVo_ = item->detailVo;
    if (!orderVo_) return;
    auto cache = QKURLCache::sharedCache();
    if (auto background = backGroundView_.lock())
        background->setDefaultImage(cache->imageForURL("bundle://scoremall_deal_bg@2x.png"));
    if (auto strip = tsv()) {
        // Loops over a copy of the list, since removing a view changes the strip's own list.
        // Without the removal a refilled cell would pile up pictures.
        for (const auto& old : std::vector(strip->subviews()))
            old->removeFromSuperview();
        // One page of content: the strip's frame has the same width and is slightly taller (167
        // against 163 before scaling), so the single picture fits without scrolling.
        const Size size {scaled(280), scaled(163)};
        strip->setContentSize(size);
        strip->setBackgroundColor(Color::clear());
        auto picture = QKImageView::make(Rect::make(0, 0, size.width, size.height));
        picture->setDefaultImage(cache->imageForURL("bundle://common_dealimg_default@2x.png"));
        picture->setUrlPath(orderVo_->image_big);
        strip->addSubview(picture);
    }
    const Lines lines = linesFor(*orderVo_, item->type);
    if (auto l = goodsDescrible()) {
        l->setText(orderVo_->title);
        l->setTextColor(Color::black());
    }
    if (auto l = htmlLabel_.lock()) l->setMarkup(lines.attribute);
    if (auto l = scoreLabel()) l->setMarkup(lines.score);
    if (auto l = detailAlert_.lock()) l->setText(std::string("商品信息"));
    if (auto l = orderAlert_.lock()) l->setText(std::string("订单信息"));
    if (auto l = orderNum_.lock()) l->setText(lines.number);
    if (auto l = orderDate_.lock()) l->setText(lines.date);
    if (auto l = orderType()) l->setText(lines.type);
    if (auto l = orderReceiver_.lock()) l->setText(lines.receiver);
    if (auto l = addressLabel_.lock()) l->setText(std::string("收货地址："));
    if (auto l = orderAddress()) l->setText(lines.address);
    if (auto l = orderTransport()) l->setText(lines.courier);
    setNeedsLayout();
}

// Stacks the views from the top, each block starting where the previous one ends. Unscaled and
// with no title, y1 is 167 + 60 = 227, the title and attribute blocks take 10 each, y2 is 247, the
// order heading sits at 257 and the number, date and type lines at 287, 307 and 327. A change to
// one block's height moves everything below it, and the row height from tableView has to keep up.
void KestoPresentDetailCell::layoutSubviews()
{
    const double w = bounds().size.width - 20;
    const auto place = [](const auto& view, Rect frame) {
        if (auto v = view.lock()) v->setFrame(frame);
    };
    place(detailAlert_, Rect::make(20, 10, w, 40));
    if (auto background = backGroundView_.lock())
        background->setFrame(Rect::make(10, 50, scaled(300), scaled(187)));
    double stripHeight = scaled(167);
    if (auto strip = tsv()) strip->setFrame(Rect::make(20, 55, scaled(280), stripHeight));
    const double y1 = stripHeight + 60;
    const double titleHeight
        = textHeight(orderVo_ ? orderVo_->title : std::nullopt, Font::boldSystemFont(14), w, 100) + 10;
    place(goodsDescrible_, Rect::make(12, y1, w, titleHeight));
    if (auto l = htmlLabel_.lock()) l->setFrame(Rect::make(20, y1 + titleHeight, w, htmlLabelHeight));
    const double y2 = y1 + titleHeight + htmlLabelHeight;
    if (auto l = scoreLabel()) l->setFrame(Rect::make(20, y2 - 8, w, scoreLabelHeight + 10));
    place(orderAlert_, Rect::make(20, y2 + 10, w, 40));
    const double y3 = y2 + 40;
    place(orderNum_, Rect::make(20, y3, w, 20));
    place(orderDate_, Rect::make(20, y3 + 20, w, 20));
    place(orderType_, Rect::make(20, y3 + 40, w, 20));
    place(addressLabel_, Rect::make(20, y3 + 60, 60, 20));
    auto address = orderAddress();
    // The address height, at most 140, pushes the receiver and courier lines down; an empty
    // address adds nothing.
    const double a = address ? textHeight(address->text(), Font::boldSystemFont(18), 320, 140) : 0;
    place(orderAddress_, Rect::make(72, y3 + 57, w - 60, a));
    place(orderReceiver_, Rect::make(20, y3 + 57 + a, w, 20));
    if (auto courier = orderTransport())
        courier->setFrame(Rect::make(20, y3 + 77 + a, w,
            textHeight(courier->text(), courier->font(), w, kUnbounded, LineBreakMode::CharWrap)));
    QKTableViewCell::layoutSubviews();
}

std::shared_ptr<KestoPresentViewCTL> KestoPresentViewCTL::make()
{
    return makeShared<KestoPresentViewCTL>();
}

void KestoPresentViewCTL::registerClass()
{
    KestoForwardController::registerPageClass(QKViewControllerClass {className, [] { return make(); }, true});
}

KestoPresentViewCTL::KestoPresentViewCTL(MakeKey key)
    : KestoTableVCL(key)
{
}

// Has to run before viewDidLoad, which reads the order and type to build the page. It cannot move
// into the constructor: shared_from_this works only once a shared pointer owns the page.
void KestoPresentViewCTL::setParameters(const Value& params)
{
    KestoTableVCL::setParameters(params);
    orderVo_ = params["orderVo"].objectAs<KestoRewardOrderVo>();
    orderType_ = params["orderType"].intValue();
    service_ = KestoMypresentService::make();
    service_->setDelegate(std::static_pointer_cast<KestoTableVCL>(
        std::static_pointer_cast<KestoPresentViewCTL>(shared_from_this())));
}

void KestoPresentViewCTL::viewDidLoad()
{
    auto root = view();
    // The table is created and stored before the base class's viewDidLoad runs, so that the base
    // finds one in place.
    if (!tableView()) {
        auto table = TableView::make(root->bounds());
        table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        table->setDelegate(weakAs<TableViewDelegate>());
        root->addSubview(table);
        setTableView(table);
    }
    KestoTableVCL::viewDidLoad();
    auto table = tableView();
    root->setBackgroundColor(
        Color::withPatternImage(QKURLCache::sharedCache()->imageForURL("bundle://deal_big_bg@2x.png")));
    table->setBackgroundColor(Color::white());
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto title = Label::make(Rect::make(0, 0, 150, 44));
    title->setTextColor(Color::white());
    title->setFont(Font::boldSystemFont(16));
    title->setBackgroundColor(Color::clear());
    title->setTextAlignment(TextAlignment::Center);
    title->setText(std::string("我的礼品-详情"));
    titleView_ = title;
    const double offset = NeedResetUIStyleLikeIOS7() ? 20 : 0;
    root->setBackgroundColor(NeedResetUIStyleLikeIOS7() ? Color::fromRGB(0xE63955) : Color::clear());
    root->setClipsToBounds(true);
    addBackButtonToNavigator(*this);
    // The page's own bar stands in for the hidden system bar: it carries the title (given to
    // the system bar's item, the label would leave the page's bar for the hidden one), and
    // the table starts at its foot and runs to the bottom.
    Rect frame = table->frame();
    frame.origin.y += offset;
    if (auto bar = qkNavigatorView()) {
        if (const auto& item = bar->navigatorItem()) item->setTitleView(title);
        frame.origin.y = std::max(frame.origin.y, bar->frame().origin.y + bar->frame().size.height);
    }
    // Measured from the final top edge, so it must follow both adjustments: with a table top of 64
    // and a root view 568 high, the table gets 504.
    frame.size.height = root->bounds().size.height - frame.origin.y;
    table->setFrame(frame);
    if (!orderVo_) {
        table->setFrame(Rect::make(0, 0, frame.size.width, frame.size.height));
        return;
    }
    // Offered for shipped statuses 1 and 3 while showed_status is unset; other orders get no
    // button.
    if (!orderVo_->showed_status && (orderVo_->shipped_status == 1 || orderVo_->shipped_status == 3))
        addRightButton();
    getMyPresentDetailDataFinish();
}

void KestoPresentViewCTL::addRightButton()
{
    auto bar = qkNavigatorView();
    if (!bar) return;
    auto button = Button::make(Rect::make(view()->bounds().size.width - 108, 0, 108, 44));
    button->setAutoresizingMask(AutoresizingFlexibleLeftMargin);
    button->setTitle(std::string("我要晒单"), ControlStateNormal);
    button->titleLabel()->setFont(Font::systemFont(15));
    button->setTitleColor(Color::white(), ControlStateNormal);
    KestoUtil::resetButton(
        *button, KestoUtil::imageWithColor(Color::fromRGB(0xE63955), Rect::make(0, 0, 1, 1)));
    // The callback holds the page weakly: the button lives in the page's own bar, and a strong
    // reference there would keep the page alive through its own view.
    button->addTarget(
        [weak = weakAs<KestoPresentViewCTL>()](Control&) {
            if (auto self = weak.lock()) self->gotopublishPosts();
        },
        ControlEventTouchUpInside, this);
    bar->addSubview(button);
    rightButton_ = button;
}

// The "no" entry carries orderId as text, not the order number shown in the row.
void KestoPresentViewCTL::gotopublishPosts()
{
    if (!orderVo_) return;
    KestoForwardSingleton::sharedInstance().forward().openPublishPostsPage(
        Value::dictionary({{"no", Value(std::to_string(orderVo_->orderId))},
            {"create_url", Value(orderVo_->create_url)}, {"dealName", Value(orderVo_->title)}}));
}

// The row is added before the data source is built from items(). Each call appends another row, so
// it should run once per page; two rows would share the file-level heights. The row's type,
// KestoMyPresentVo, is what makes the data source choose KestoPresentDetailCell.
void KestoPresentViewCTL::getMyPresentDetailDataFinish()
{
    auto row = std::make_shared<KestoMyPresentVo>();
    row->detailVo = orderVo_;
    row->type = orderType_;
    items().push_back(row);
    setDataSource(std::make_shared<KestoPersonalScoreDataSource>(items()));
}
