#include "Source/Personal/Order/OrderDetail/KestoOrderDetailCells.h"

#include <algorithm>

#include "Source/Personal/Order/OrderDetail/KestoOrderDetailItems.h"
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailVCL.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderStates.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "models/KestoCore/KestoCore/Payment/View/KestoBorderCellBackgroundView.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Transaction.h"

using namespace platform;

namespace {

constexpr std::uint32_t kText = 0x444444;
constexpr double kAddressWidth = 240;

std::optional<std::string> textOf(const Value& value)
{
    if (value.isNilOrNull()) return std::string();
    return value.description();
}

template <typename Item> std::shared_ptr<Item> itemOf(const std::shared_ptr<Object>& object)
{
    return std::dynamic_pointer_cast<Item>(object);
}

// Whether the address takes more than one line within 240 points. A line of the client's
// font is a little over 20 points high, so "taller than one line" stands for the 20 points.
bool longAddress(const Value& address, const Font& font)
{
    const auto text = address.optionalString();
    if (!text || text->empty()) return false;
    const double line = std::max(20.0, sizeWithFont("收", font).height);
    return sizeWithFont(*text, font, Size {kAddressWidth, kUnbounded}).height > line + 0.5;
}

void clearTexts(std::initializer_list<std::shared_ptr<Label>> labels)
{
    for (const auto& label : labels)
        if (label) label->setText(std::string());
}

} // namespace

bool layerExists(View& view, const std::string& layerName)
{
    for (const auto& layer : view.layer()->sublayers())
        if (layer && layer->name() == layerName) return true;
    return false;
}

void addTopLineLayerOnce(View& view, const std::string& name, double width)
{
    if (layerExists(view, name)) return;
    Transaction::begin();
    Transaction::setDisableActions(true);
    auto line = Layer::make();
    line->setName(name);
    line->setFrame(Rect::make(0, 0, width, SuitOnePixelHeight()));
    line->setBackgroundColor(Color::fromRGB(0xD1D1D1));
    view.layer()->addSublayer(line);
    Transaction::commit();
}

std::string KestoOrderDetailPriceMarkup(const Value& points, const std::string& yuan)
{
    const Value score = points.isNilOrNull() ? Value("0") : points;
    if (score.intValue() <= 0)
        return stringWithFormat(
            "<font size=12 color='#E50F3C'>￥</font><font size=14 color='#E50F3C'>%@</font>", Value(yuan));
    return stringWithFormat("<font size=14 color='#E50F3C'>%@积分</font><font size=12 "
                            "color='#E50F3C'>+￥</font><font size=14 color='#E50F3C'>%@</font>",
        score, Value(yuan));
}

QKCellClass KestoOrderDetailDataSource::cellClassForObject(
    TableView& tableView, const std::shared_ptr<Object>& object)
{
    if (itemOf<KestoOrderDetailOrderStatusItem>(object))
        return QKCellClass::of<KestoOrderDetailOrderStatusCell>("KestoOrderDetailOrderStatusCell");
    if (itemOf<KestoOrderDetailOrderContactItem>(object))
        return QKCellClass::of<KestoOrderDetailOrderContactCell>("KestoOrderDetailOrderContactCell");
    if (itemOf<KestoOrderDetailDealContentItem>(object))
        return QKCellClass::of<KestoOrderDetailDealContentCell>("KestoOrderDetailDealContentCell");
    if (itemOf<KestoOrderDetailDealInfoItem>(object))
        return QKCellClass::of<KestoOrderDetailDealInfoCell>("KestoOrderDetailDealInfoCell");
    if (itemOf<KestoOrderDetailSellerInfoItem>(object))
        return QKCellClass::of<KestoOrderDetailSellerInfoCell>("KestoOrderDetailSellerInfoCell");
    if (itemOf<KestoOrderDetailOrderInfoItem>(object))
        return QKCellClass::of<KestoOrderDetailOrderInfoCell>("KestoOrderDetailOrderInfoCell");
    if (itemOf<KestoOrderDetailLogisticsItem>(object))
        return QKCellClass::of<KestoOrderDetailLogisticsCell>("KestoOrderDetailLogisticsCell");
    if (itemOf<KestoOrderDetailEmptyItem>(object))
        return QKCellClass::of<KestoOrderDetailEmptyCell>("KestoOrderDetailEmptyCell");
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}

// ---- the bordered base

KestoOrderDetailBaseCell::KestoOrderDetailBaseCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier, bool bottomLine)
    : KestoBorderCell(key, style, std::move(reuseIdentifier))
    , customContent_(View::make())
{
    customContent_->setBackgroundColor(Color::clear());
    contentView()->addSubview(customContent_);
    if (bottomLine)
        if (auto background = borderBackgroundView()) background->setNeedDrawBottomLine(true);
}

std::shared_ptr<Label> KestoOrderDetailBaseCell::addLabel(const std::string& caption)
{
    auto label = Label::make();
    label->setBackgroundColor(Color::clear());
    if (!caption.empty()) label->setText(caption);
    customContent_->addSubview(label);
    plainLabels_.push_back(label);
    return label;
}

KestoOrderDetailBaseCell::CaptionedLine KestoOrderDetailBaseCell::addCaptionedLine(
    const std::string& caption, double y, double captionWidth, double valueWidth, double height)
{
    CaptionedLine line {addLabel(caption), addLabel()};
    line.caption->setFrame(Rect::make(10, y, captionWidth, height));
    line.value->setFrame(Rect::make(10 + captionWidth, y, valueWidth, height));
    return line;
}

void KestoOrderDetailBaseCell::setObject(std::shared_ptr<Object> object)
{
    KestoBorderCell::setObject(std::move(object));
    setSelectionStyle(TableViewCellSelectionStyle::None);
    for (const auto& weak : plainLabels_)
        if (auto label = weak.lock(); label && !label->isHidden()) {
            label->setFont(Font::systemFont(14));
            label->setTextColor(Color::fromRGB(kText));
        }
}

void KestoOrderDetailBaseCell::layoutSubviews()
{
    KestoBorderCell::layoutSubviews();
    customContent_->setFrame(contentView()->bounds());
}

// ---- status

KestoOrderDetailOrderStatusCell::KestoOrderDetailOrderStatusCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoOrderDetailBaseCell(key, style, std::move(reuseIdentifier), false)
{
    statusLabel_ = addLabel();
    auto clear = Button::make();
    customContent()->addSubview(clear);
    clearButton_ = clear;
}

void KestoOrderDetailOrderStatusCell::setObject(std::shared_ptr<Object> object)
{
    KestoOrderDetailBaseCell::setObject(object);
    auto item = itemOf<KestoOrderDetailOrderStatusItem>(object);
    auto clear = clearButton();
    if (clear) {
        clear->setHidden(true);
        clear->setImage(QKURLCache::sharedCache()->imageForURL("bundle://orderdetail_list_delete_btn@2x.png"),
            ControlStateNormal);
        clear->setImage(
            QKURLCache::sharedCache()->imageForURL("bundle://orderdetail_list_delete_selected_btn@2x.png"),
            ControlStateHighlighted);
    }
    if (!item) return;
    const auto look = KestoOrderDetailLookForStatus(item->orderStatus);
    std::optional<std::string> text = look.heading;
    if (look.countsDown) {
        auto screen = item->orderVcl.lock();
        const auto& shown = screen ? screen->displayTime() : std::nullopt;
        if (shown && !shown->empty()) text = shown;
    }
    if (!text) text = item->orderBvo ? textOf(item->orderBvo->stateDesc) : std::string();
    if (auto label = statusLabel()) label->setText(text);
    if (clear) clear->setHidden(!look.deleteOnStatus);
}

void KestoOrderDetailOrderStatusCell::prepareForReuse()
{
    KestoOrderDetailBaseCell::prepareForReuse();
    clearTexts({statusLabel()});
}

void KestoOrderDetailOrderStatusCell::layoutSubviews()
{
    KestoOrderDetailBaseCell::layoutSubviews();
    const Size size = customContent()->bounds().size;
    if (auto label = statusLabel()) label->setFrame(Rect::make(10, 0, size.width - 90, size.height));
    if (auto clear = clearButton()) clear->setFrame(Rect::make(size.width - 70, 1, 60, 28));
    auto& content = *customContent();
    if (!layerExists(content, "dashLineLayer")) {
        Transaction::begin();
        Transaction::setDisableActions(true);
        auto dash = Layer::make();
        dash->setName("dashLineLayer");
        const double line = SuitOnePixelHeight();
        dash->setFrame(Rect::make(0, size.height - line, size.width, line));
        dash->setContents(
            QKURLCache::sharedCache()->imageForURL("bundle://common_short_split_dash_line@2x.png"));
        content.layer()->addSublayer(dash);
        Transaction::commit();
    }
    addTopLineLayerOnce(content, "lineLayer", size.width);
}

// ---- contact

KestoOrderDetailOrderContactCell::KestoOrderDetailOrderContactCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoOrderDetailBaseCell(key, style, std::move(reuseIdentifier), true)
{
    nameLabel_ = addLabel();
    auto phone = addLabel();
    phone->setTextAlignment(TextAlignment::Right);
    phoneLabel_ = phone;
    addressLabel_ = addLabel();
    auto address = addLabel();
    address->setNumberOfLines(2);
    address->setTextAlignment(TextAlignment::Left);
    addressContentLabel_ = address;
    auto text = TextView::make();
    text->setEditable(false);
    text->setBackgroundColor(Color::clear());
    text->setFont(Font::systemFont(14));
    text->setTextColor(Color::fromRGB(kText));
    text->setHidden(true);
    customContent()->addSubview(text);
    addressTextView_ = text;
}

double KestoOrderDetailOrderContactCell::tableView(TableView&, const std::shared_ptr<Object>& object)
{
    auto item = itemOf<KestoOrderDetailOrderContactItem>(object);
    return item && longAddress(item->address, Font::systemFont(14)) ? 77 : 72;
}

void KestoOrderDetailOrderContactCell::setObject(std::shared_ptr<Object> object)
{
    KestoOrderDetailBaseCell::setObject(object);
    auto item = itemOf<KestoOrderDetailOrderContactItem>(object);
    if (!item) return;
    if (auto label = nameLabel()) label->setText("收货人:" + textOf(item->name).value_or(""));
    if (auto label = phoneLabel()) label->setText("手机号:" + textOf(item->phone).value_or(""));
    if (auto label = addressLabel()) label->setText(std::string("收货地址:"));
    if (auto label = addressContentLabel()) label->setText(textOf(item->address));
    if (auto text = addressTextView()) text->setText(textOf(item->address).value_or(""));
    setNeedsLayout();
}

void KestoOrderDetailOrderContactCell::prepareForReuse()
{
    KestoOrderDetailBaseCell::prepareForReuse();
    clearTexts({nameLabel(), phoneLabel(), addressLabel(), addressContentLabel()});
}

void KestoOrderDetailOrderContactCell::layoutSubviews()
{
    KestoOrderDetailBaseCell::layoutSubviews();
    const Size size = customContent()->bounds().size;
    if (auto label = nameLabel()) label->setFrame(Rect::make(8, 6, size.width / 2, 20));
    if (auto label = phoneLabel()) label->setFrame(Rect::make(size.width / 2 - 10, 6, size.width / 2, 20));
    if (auto text = addressTextView()) text->setFrame(Rect::make(70, 27, kAddressWidth, 43));
    auto address = addressContentLabel();
    if (!address) return;
    auto item = itemOf<KestoOrderDetailOrderContactItem>(item_);
    const bool twoLines = item && longAddress(item->address, address->font());
    address->setFrame(Rect::make(70, twoLines ? 30 : 22, kAddressWidth, 43));
    // The caption stands beside the address's first line.
    if (auto caption = addressLabel())
        caption->setFrame(Rect::make(8, address->frame().origin.y + (twoLines ? 2 : 11.5), 62, 20));
}

// ---- goods

KestoOrderDetailDealContentCell::KestoOrderDetailDealContentCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoOrderDetailBaseCell(key, style, std::move(reuseIdentifier), true)
{
    auto picture = QKImageView::make();
    picture->setClipsToBounds(true);
    customContent()->addSubview(picture);
    dealImage_ = picture;
    auto title = addLabel();
    title->setNumberOfLines(2);
    contentInfo_ = title;
    styleInfo_ = addLabel();
    // The price labels are kept, hidden, beside the marked-up price.
    for (auto* slot : {&scoreLabel_, &plusLabel_, &signLabel_, &priceLabel_}) {
        auto label = Label::make();
        label->setHidden(true);
        customContent()->addSubview(label);
        *slot = label;
    }
    auto cancel = Button::make();
    cancel->setTitle(std::string("取消订单"), ControlStateNormal);
    cancel->setTitleColor(Color::white(), ControlStateNormal);
    cancel->titleLabel()->setFont(Font::systemFont(13));
    customContent()->addSubview(cancel);
    cancelButton_ = cancel;
    auto price = RichTextLabel::make();
    price->setBackgroundColor(Color::clear());
    customContent()->addSubview(price);
    priceHtmlLabel_ = price;
}

void KestoOrderDetailDealContentCell::setObject(std::shared_ptr<Object> object)
{
    KestoOrderDetailBaseCell::setObject(object);
    auto item = itemOf<KestoOrderDetailDealContentItem>(object);
    for (const auto& label : {scoreLabel(), plusLabel(), signLabel(), priceLabel()})
        if (label) label->setHidden(true);
    if (!item) return;
    if (auto label = scoreLabel())
        label->setText(item->score.isNilOrNull() ? std::string() : stringWithFormat("%@积分", item->score));
    if (auto label = priceLabel()) label->setText(item->price);
    if (auto price = priceHtmlLabel())
        price->setMarkup(KestoOrderDetailPriceMarkup(item->score, item->price));
    if (auto picture = dealImage()) {
        picture->setDefaultImage(
            QKURLCache::sharedCache()->imageForURL("bundle://common_list_default@2x.png"));
        picture->setUrlPath(item->urlPath.optionalString());
        picture->layer()->setCornerRadius(3.5);
        picture->setBackgroundColor(Color::clear());
    }
    if (auto title = contentInfo()) {
        title->setText(textOf(item->contentInfo));
        title->setTextAlignment(TextAlignment::Left);
        title->setNumberOfLines(2);
    }
    if (auto style = styleInfo()) style->setText(item->styleInfo);
    if (auto cancel = cancelButton()) {
        cancel->setBackgroundColor(Color::clear());
        cancel->setBackgroundImage(
            KestoUtil::imageWithColor(Color::fromRGB(0xE63955), Rect::make(0, 0, 1, 1)), ControlStateNormal);
        cancel->setHidden(item->orderStatus != KestoOrderStateAwaitingPayment);
    }
}

void KestoOrderDetailDealContentCell::prepareForReuse()
{
    KestoOrderDetailBaseCell::prepareForReuse();
    clearTexts({contentInfo(), styleInfo(), scoreLabel(), priceLabel()});
}

void KestoOrderDetailDealContentCell::layoutSubviews()
{
    KestoOrderDetailBaseCell::layoutSubviews();
    const Size size = customContent()->bounds().size;
    addTopLineLayerOnce(*customContent(), "lineLayer", size.width);
    if (auto picture = dealImage()) picture->setFrame(Rect::make(10, (size.height - 79) / 2, 115, 79));
    if (auto title = contentInfo()) title->setFrame(Rect::make(133, 6, size.width - 143, 38));
    if (auto style = styleInfo()) style->setFrame(Rect::make(133, 44, size.width - 143, 20));
    if (auto price = priceHtmlLabel()) price->setFrame(Rect::make(133, 67, 120, 25));
    if (auto cancel = cancelButton()) cancel->setFrame(Rect::make(size.width - 80, 64, 70, 24));
}

// ---- postage and count

KestoOrderDetailDealInfoCell::KestoOrderDetailDealInfoCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoOrderDetailBaseCell(key, style, std::move(reuseIdentifier), true)
{
    const auto count = addCaptionedLine("数量:", 4, 42, 180, 24);
    dealCountLabel_ = count.caption;
    dealCountContentLabel_ = count.value;
    auto freight = addLabel("运费:");
    freight->setFrame(Rect::make(10, 31, 42, 24));
    freightLabel_ = freight;
    for (auto* slot : {&freightSignLabel_, &freightContentLabel_}) {
        auto label = Label::make();
        label->setHidden(true);
        customContent()->addSubview(label);
        *slot = label;
    }
    auto html = RichTextLabel::make();
    html->setBackgroundColor(Color::clear());
    customContent()->addSubview(html);
    freightHtmlLabel_ = html;
}

void KestoOrderDetailDealInfoCell::setObject(std::shared_ptr<Object> object)
{
    KestoOrderDetailBaseCell::setObject(object);
    auto item = itemOf<KestoOrderDetailDealInfoItem>(object);
    if (!item) return;
    if (auto label = dealCountContentLabel())
        label->setText(item->count.isNilOrNull() ? std::string() : stringWithFormat("x %@", item->count));
    auto html = freightHtmlLabel();
    if (!html) return;
    if (!item->freight.isNilOrNull() && item->freight.doubleValue() > 0.0001) {
        html->setMarkup(
            stringWithFormat("<font size=12 color='#E50F3C'>￥</font><font size=14 color='#E50F3C'>%@</font>",
                Value(stringWithFormat("%g", item->freight.doubleValue() / 100))));
        html->setFrame(Rect::make(52, 31, 180, 28));
    } else {
        html->setMarkup(std::string("<font size=14 color='#444444'>包邮</font>"));
        html->setFrame(Rect::make(52, 33, 180, 28));
    }
    if (auto label = freightLabel_.lock())
        label->setFrame(Rect::make(10, html->frame().origin.y + 1, 42, 24));
}

void KestoOrderDetailDealInfoCell::prepareForReuse()
{
    KestoOrderDetailBaseCell::prepareForReuse();
    clearTexts({dealCountContentLabel(), freightContentLabel()});
}

// ---- seller

KestoOrderDetailSellerInfoCell::KestoOrderDetailSellerInfoCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoOrderDetailBaseCell(key, style, std::move(reuseIdentifier), true)
{
    auto title = addLabel("卖家信息");
    title->setFrame(Rect::make(10, 6, 200, 22));
    titleLabel_ = title;
    const auto qq = addCaptionedLine("QQ:", 31, 34, 220, 22);
    QQLabel_ = qq.caption;
    qNumLabel_ = qq.value;
}

void KestoOrderDetailSellerInfoCell::setObject(std::shared_ptr<Object> object)
{
    KestoOrderDetailBaseCell::setObject(object);
    if (auto item = itemOf<KestoOrderDetailSellerInfoItem>(object))
        if (auto label = qNumLabel()) label->setText(textOf(item->qqNum));
}

void KestoOrderDetailSellerInfoCell::prepareForReuse()
{
    KestoOrderDetailBaseCell::prepareForReuse();
    clearTexts({qNumLabel()});
}

// ---- courier

KestoOrderDetailLogisticsCell::KestoOrderDetailLogisticsCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoOrderDetailBaseCell(key, style, std::move(reuseIdentifier), true)
{
    logisticsTitleLabel_ = addLabel("物流信息");
    logisticsNameLabel_ = addLabel("物流公司:");
    logisticsNameContentLabel_ = addLabel();
    trackingNumLabel_ = addLabel("运单号:");
    trackingNumContentLabel_ = addLabel();
}

void KestoOrderDetailLogisticsCell::setObject(std::shared_ptr<Object> object)
{
    KestoOrderDetailBaseCell::setObject(object);
    auto item = itemOf<KestoOrderDetailLogisticsItem>(object);
    if (!item) return;
    if (auto label = logisticsNameContentLabel()) label->setText(item->deliverCompany);
    if (auto label = trackingNumContentLabel()) label->setText(item->trackingNumber);
}

void KestoOrderDetailLogisticsCell::prepareForReuse()
{
    KestoOrderDetailBaseCell::prepareForReuse();
    clearTexts({logisticsNameContentLabel(), trackingNumContentLabel()});
}

void KestoOrderDetailLogisticsCell::layoutSubviews()
{
    KestoOrderDetailBaseCell::layoutSubviews();
    const double half = customContent()->bounds().size.width / 2;
    if (auto label = logisticsTitleLabel_.lock()) label->setFrame(Rect::make(10, 6, 200, 22));
    if (auto label = logisticsNameLabel_.lock()) label->setFrame(Rect::make(10, 31, 64, 22));
    if (auto label = logisticsNameContentLabel()) label->setFrame(Rect::make(74, 31, half - 78, 22));
    if (auto label = trackingNumLabel_.lock()) label->setFrame(Rect::make(half, 31, 50, 22));
    if (auto label = trackingNumContentLabel()) label->setFrame(Rect::make(half + 50, 31, half - 58, 22));
}

// ---- order number and time

KestoOrderDetailOrderInfoCell::KestoOrderDetailOrderInfoCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoOrderDetailBaseCell(key, style, std::move(reuseIdentifier), true)
{
    const auto number = addCaptionedLine("订单编号:", 8, 66, 230, 22);
    orderNumLabel_ = number.caption;
    orderNumContentLabel_ = number.value;
    const auto time = addCaptionedLine("下单时间:", 34, 66, 230, 22);
    orderTimeLabel_ = time.caption;
    orderTimeContentLabel_ = time.value;
}

void KestoOrderDetailOrderInfoCell::setObject(std::shared_ptr<Object> object)
{
    KestoOrderDetailBaseCell::setObject(object);
    auto item = itemOf<KestoOrderDetailOrderInfoItem>(object);
    if (!item) return;
    if (auto label = orderNumContentLabel()) label->setText(textOf(item->orderNum));
    if (auto label = orderTimeContentLabel()) label->setText(textOf(item->orderTime));
}

void KestoOrderDetailOrderInfoCell::prepareForReuse()
{
    KestoOrderDetailBaseCell::prepareForReuse();
    clearTexts({orderNumContentLabel(), orderTimeContentLabel()});
}

// ---- spacer

KestoOrderDetailEmptyCell::KestoOrderDetailEmptyCell(
    MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setBackgroundView(KestoBorderCellBackgroundView::make());
}

double KestoOrderDetailEmptyCell::tableView(TableView&, const std::shared_ptr<Object>& object)
{
    auto item = itemOf<KestoOrderDetailEmptyItem>(object);
    return item ? item->emptyCellHeight : 10;
}

void KestoOrderDetailEmptyCell::setObject(std::shared_ptr<Object> object)
{
    QKTableViewCell::setObject(object);
    setSelectionStyle(TableViewCellSelectionStyle::None);
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
    auto background = std::dynamic_pointer_cast<KestoBorderCellBackgroundView>(backgroundView());
    if (!background) return;
    background->setBackgroundColor(Color::clear());
    background->setFrame(Rect());
    auto item = itemOf<KestoOrderDetailEmptyItem>(object);
    background->setNeedDrawBottomLine(item && item->needBottomLine);
}
