/*
 * Shows one brand's deals below a header with picture, title, remaining time, a scrolling
 * promotion line and three sort buttons. setParameters must come before the view loads, since
 * viewDidLoad builds header and model from what it stored. Each sort button ends in sortChanged,
 * which empties the model and calls loadItems; a successful answer goes on to reloadTableData and
 * resetLoadState. displayNavBar slides the header and the bottom bar out and back, using frames
 * saved by settingSubviews and renewed by viewDidLayoutSubviews. The state of that slide is shared
 * by all instances.
 */
#include "models/KestoMuying/Controllers/KestoMuYingBrandDealListVCL.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Button/QKButton.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoMuying/Controllers/KestoMuYingDataSource.h"
#include "models/KestoMuying/Controllers/KestoMuYingMainVCL.h"
#include "models/KestoMuying/Model/KestoMuYingBrandVo.h"
#include "models/KestoMuying/Model/KestoMuYingItems.h"
#include "models/KestoMuying/Model/KestoMuYingListModels.h"
#include "models/KestoMuying/Views/KestoMuYingDealListCell.h"
#include "models/KestoMuying/Views/KestoMuYingDealListView.h"
#include "models/KestoMuying/Views/KestoMuYingTimeText.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

// Height kept free above the header. The table's top is this plus headerHeight, so both places
// must use the same value.
constexpr double kStatus = 20;
const Color kTitleColor = Color::fromRGB(0x333333);
const Color kChosen = Color::fromRGB(0xE63955);

// Width of the text on a single line: the limit of 100000 is wide enough that it does not wrap.
// Missing or empty text gives 0, so callers can add their padding without a test.
double textWidth(const std::optional<std::string>& text, double size)
{
    if (!text || text->empty()) return 0;
    return sizeWithFont(*text, Font::systemFont(size), {100000, 100}).width;
}

std::shared_ptr<Label> label(const std::shared_ptr<View>& parent, Rect frame, double size, Color color)
{
    auto l = Label::make(frame);
    l->setFont(Font::systemFont(size));
    l->setTextColor(color);
    l->setBackgroundColor(Color::clear());
    parent->addSubview(l);
    return l;
}

// Per class: one animation at a time, and the state last asked for.
bool navAnimating = false;
bool navShown = false;

} // namespace

std::shared_ptr<KestoMuYingBrandDealListVCL> KestoMuYingBrandDealListVCL::make()
{
    return makeShared<KestoMuYingBrandDealListVCL>();
}

KestoMuYingBrandDealListVCL::~KestoMuYingBrandDealListVCL()
{
    // Ends the promotion line's loop. The table may be held elsewhere and outlive the screen, so
    // it is also left without a data source and delegate.
    marqueeRunning_ = false;
    if (auto table = tableView()) {
        table->setDataSource({});
        table->setDelegate({});
    }
}

std::shared_ptr<KestoMuYingBrandDeaListModel> KestoMuYingBrandDealListVCL::brandDealModel() const
{
    return std::dynamic_pointer_cast<KestoMuYingBrandDeaListModel>(model());
}

// Explicit parameters win over the brand item: brandId and isAccurate are taken from it just when
// the parameters lack them. That is why brandItem_ is read first. With neither source,
// isAccurateBrand_ keeps the value it had.
void KestoMuYingBrandDealListVCL::setParameters(const Value& params)
{
    KestoMuYingBaseVCL::setParameters(params);
    brandItem_ = params["brandItem"].objectAs<KestoMuYingBrandItem>();
    if (const Value id = params["brandId"]; !id.isNilOrNull()) brandID_ = id.stringValue();
    if (brandID_.empty() && brandItem_) brandID_ = brandItem_->brandID;
    catVo_ = params["catVo"].objectAs<KestoCategoryVo>();
    if (const Value accurate = params["isAccurate"]; !accurate.isNilOrNull())
        isAccurateBrand_ = accurate.boolValue();
    else if (brandItem_)
        isAccurateBrand_ = brandItem_->isAccurateBrand;
    // A given pageFrom replaces list number 91 and brings its own click id from bannerid, which
    // may be absent. hasPageFrom_ records that it was given, so that viewDidLoad leaves even a
    // pageFrom of 0 alone.
    if (const Value from = params["pageFrom"]; !from.isNilOrNull()) {
        hasPageFrom_ = true;
        setDealDetailFrom(from.intValue());
        const Value banner = params["bannerid"];
        setCid(banner.isNilOrNull() ? std::nullopt : std::optional<std::string>(banner.stringValue()));
    } else {
        setDealDetailFrom(91);
    }
}

// The order matters. The table exists before settingSubviews saves its frame, the sort buttons
// exist before usingDefaultOrder touches them, and the model and url name are in place before that
// last call starts the first load; without a model loadItems would return at once.
void KestoMuYingBrandDealListVCL::viewDidLoad()
{
    const Size size = view()->bounds().size;
    if (!tableView()) {
        const double top = kStatus + headerHeight;
        // The table fills what is left between the header and the 44 points of the bottom bar. In
        // a view 480 high with a header of 110 it starts at 130 and is 306 high.
        auto table = TableView::make(Rect::make(0, top, size.width, size.height - top - 44));
        table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
        table->setBackgroundColor(Color::fromRGB(0xF0F0F0));
        view()->addSubview(table);
        setTableView(table);
    }
    KestoMuYingBaseVCL::viewDidLoad();
    if (!hasPageFrom_ && dealDetailFrom() == 0) setDealDetailFrom(91);
    if (auto table = tableView()) table->setDelegate(weakAs<TableViewDelegate>());
    settingSubviews();
    userFilterAccordingTo_ = 1;
    urlName_ = catVo_ ? catVo_->urlName.value_or("") : std::string();
    auto deals = std::make_shared<KestoMuYingBrandDeaListModel>();
    // The model starts in the stage the brand was opened with; sortChanged sets the same value
    // again for each new order.
    deals->setIsAccurate(isAccurateBrand_);
    setModel(deals);
    addHeaderRefreshView();
    view()->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    if (auto button = switchButton()) button->removeFromSuperview();
    addBackButtonToNavigator(*this);
    if (auto bar = qkNavigatorView()) {
        KestoMuYingPlaceNavigatorAtBottom(*bar, size);
        view()->bringSubviewToFront(bar.get());
    }
    usingDefaultOrder();
}

// Builds the header with provisional frames, then fills in the brand's data and corrects the
// frames that depend on text widths. A missing brand is allowed: the title stays empty and the
// promotion line shows its standard text. The frames saved at the end are the resting positions
// for displayNavBar.
void KestoMuYingBrandDealListVCL::settingSubviews()
{
    const Size size = view()->bounds().size;
    if (NeedResetUIStyleLikeIOS7()) {
        auto strip = View::make(Rect::make(0, 0, size.width, kStatus));
        strip->setBackgroundColor(Color::fromRGB(0xF0F0F0));
        view()->addSubview(strip);
    }
    theBrandHeader_ = View::make(Rect::make(0, kStatus, size.width, headerHeight));
    theBrandHeader_->setBackgroundColor(Color::white());
    view()->addSubview(theBrandHeader_);
    brandImageView_ = QKImageView::make(Rect::make(10, 8, 70, 36));
    theBrandHeader_->addSubview(brandImageView_);
    brandTitleLabel_ = label(theBrandHeader_, Rect::make(90, 6, 150, 20), 17, kTitleColor);
    brandPormotionLabel_ = label(theBrandHeader_, Rect::make(240, 9, 60, 14), 9, kChosen);
    brandPormotionLabel_->setHidden(true);
    brandIntroductionLabel_
        = label(theBrandHeader_, Rect::make(90, 28, size.width - 100, 16), 12, Color::fromRGB(0x848484));
    priceAndDiscountLabel_ = label(theBrandHeader_, Rect::make(90, 28, 100, 16), 12, kTitleColor);
    priceAndDiscountLabel_->setHidden(true);
    bottomPromotionView_ = View::make(Rect::make(0, 50, size.width, 22));
    bottomPromotionView_->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    theBrandHeader_->addSubview(bottomPromotionView_);
    bottomPromotionIconIamgeView_ = ImageView::make(QKImage("bundle://muying_discount_icon.png"));
    bottomPromotionIconIamgeView_->setFrame(Rect::make(10, 4, 14, 14));
    bottomPromotionView_->addSubview(bottomPromotionIconIamgeView_);
    bottomPromotionBackgroundView_ = View::make(Rect::make(30, 0, size.width - 130, 22));
    bottomPromotionBackgroundView_->setClipsToBounds(true);
    bottomPromotionView_->addSubview(bottomPromotionBackgroundView_);
    bottomPromotionLabel_ = label(bottomPromotionBackgroundView_, Rect::make(0, 0, 100, 22), 12, kChosen);
    leftTimeImageView_ = ImageView::make(nullptr);
    leftTimeImageView_->setFrame(Rect::make(size.width - 90, 5, 12, 12));
    bottomPromotionView_->addSubview(leftTimeImageView_);
    leftTimeLabel_
        = label(bottomPromotionView_, Rect::make(size.width - 75, 0, 75, 22), 11, Color::fromRGB(0x848484));

    filterView_ = View::make(Rect::make(10, 78, size.width - 20, 28));
    filterView_->layer()->setBorderColor(Color::make(219.0 / 255, 219.0 / 255, 219.0 / 255));
    filterView_->layer()->setBorderWidth(1);
    filterView_->layer()->setCornerRadius(2);
    theBrandHeader_->addSubview(filterView_);
    const double third = (size.width - 20) / 3;
    auto weak = weakAs<KestoMuYingBrandDealListVCL>();
    // The handlers hold the screen weakly, because the buttons belong to its own view tree and a
    // strong reference would keep the screen alive through them.
    auto sortButton = [&](const char* title, int i, void (KestoMuYingBrandDealListVCL::*action)()) {
        auto button = Button::make(Rect::make(third * i, 0, third, 28));
        button->setTitle(title, ControlStateNormal);
        button->setTitleColor(kTitleColor, ControlStateNormal);
        button->titleLabel()->setFont(Font::systemFont(13));
        button->addTarget(
            [weak, action](Control&) {
                if (auto self = weak.lock()) ((*self).*action)();
            },
            ControlEventTouchUpInside, this);
        filterView_->addSubview(button);
        return button;
    };
    defaultButton_ = sortButton("默认", 0, &KestoMuYingBrandDealListVCL::usingDefaultOrder);
    discountButton_ = sortButton("折扣", 1, &KestoMuYingBrandDealListVCL::usingDiscountOrder);
    priceButton_ = sortButton("价格", 2, &KestoMuYingBrandDealListVCL::usingPriceOrder);
    priceButton_->setImage(QKImage("bundle://v6_price_order_iconC.png"), ControlStateNormal);
    // The insets push the icon to the right of the title. In a view 320 wide each button has 100
    // points, so the icon gets a left inset of 75 and the title a right inset of 20.
    priceButton_->setImageEdgeInsets(EdgeInsets::make(0, third * 0.75, 0, 0));
    priceButton_->setTitleEdgeInsets(EdgeInsets::make(0, 0, 0, third * 0.2));
    // Each line is 1 point wide and centred on the border between two buttons, at 99.5 and 199.5
    // when the buttons are 100 wide. They are added after the buttons so that they lie on top.
    firstSeperatorView_ = View::make(Rect::make(discountButton_->frame().origin.x - 0.5, 0, 1, 28));
    secondSeperatorView_ = View::make(Rect::make(priceButton_->frame().origin.x - 0.5, 0, 1, 28));
    for (const auto& line : {firstSeperatorView_, secondSeperatorView_}) {
        line->setBackgroundColor(Color::make(219.0 / 255, 219.0 / 255, 219.0 / 255));
        filterView_->addSubview(line);
    }

    const auto brand = brandItem_ ? brandItem_->brandVo : nullptr;
    brandImageView_->setDefaultImage(QKImage("bundle://"));
    if (brand) brandImageView_->setUrlPath(brand->iconImageURL);
    brandTitleLabel_->setText(brand ? brand->title : std::nullopt);
    // The time stands at the right edge of the promotion line, the clock before it.
    const std::string time = expairDateString(brand ? brand->deadline : std::nullopt,
        brand ? brand->beginTime : std::nullopt, leftTimeImageView_.get());
    leftTimeLabel_->setText(time);
    // Placed from the right edge inwards. In a view 320 wide, a time text of 60 gives a label of
    // 70 at x 250, and the clock goes to 235.
    Rect t = leftTimeLabel_->frame();
    t.size.width = textWidth(time, 11) + 10;
    t.origin.x = size.width - t.size.width;
    leftTimeLabel_->setFrame(t);
    Rect clock = leftTimeImageView_->frame();
    clock.origin.x = t.origin.x - 15;
    leftTimeImageView_->setFrame(clock);

    std::string scrolling = "限时特卖 包邮到家";
    if (brand && !brand->discountDesc.empty()) {
        brandPormotionLabel_->setText(brand->discountDesc);
        Rect p = brandPormotionLabel_->frame();
        p.size.width = textWidth(brand->discountDesc, 9) + 5;
        // With a title, its label shrinks or grows to the text plus 10, and the discount label
        // follows directly behind it. The discount label is cut to the room left: a title 110 wide
        // at x 90 in a header of 320 leaves 110.
        if (brandTitleLabel_->hasText()) {
            Rect title = brandTitleLabel_->frame();
            title.size.width = textWidth(brandTitleLabel_->text(), 17) + 10;
            brandTitleLabel_->setFrame(title);
            Rect intro = brandIntroductionLabel_->frame();
            brandIntroductionLabel_->setFrame(Rect::make(
                title.origin.x, intro.origin.y, size.width - title.origin.x - 10, intro.size.height));
            p.origin.x = title.maxX();
            const double room = theBrandHeader_->bounds().size.width - title.origin.x - title.size.width - 10;
            if (p.size.width > room) p.size.width = room;
        }
        brandPormotionLabel_->setFrame(p);
        scrolling = brand->discountDesc;
    }
    // Holds for both branches: the discount text reaches the user through the scrolling line,
    // while this label stays hidden.
    brandPormotionLabel_->setHidden(true);
    bottomPromotionLabel_->setText(scrolling);

    Rect window = bottomPromotionBackgroundView_->frame();
    const double tableWidth = size.width;
    // The window for the scrolling text ends 3 points before the clock, so this must come after
    // the clock has been moved. With the window at x 30 and the clock at 235 in a width of 320, it
    // is 320 - 30 - 85 - 3 = 202.
    biggestBottomPromotionLabelWidth_ = tableWidth - window.origin.x - (tableWidth - clock.origin.x) - 3;
    window.size.width = biggestBottomPromotionLabelWidth_;
    bottomPromotionBackgroundView_->setFrame(window);
    const double textW = textWidth(scrolling, 12);
    bottomPromotionLabelRightFrame_ = Rect::make(0, 0, textW, window.size.height);
    bottomPromotionLabel_->setFrame(bottomPromotionLabelRightFrame_);
    // Text that fits the window stands still. The flag has to be raised before the call, because
    // the animation method returns at once while it is off.
    if (textW > biggestBottomPromotionLabelWidth_) {
        marqueeRunning_ = true;
        bottomPromotionLabelGoAnimation();
    }

    // Without a short description the introduction line is hidden; the rest of the header keeps
    // its layout.
    if (!brand || !brand->simpleDesc || brand->simpleDesc->empty()) {
        brandIntroductionLabel_->setHidden(true);
        filterView_->setClipsToBounds(true);
    } else {
        brandIntroductionLabel_->setText(brand->simpleDesc);
    }
    // Taken while header and table are at rest. displayNavBar restores exactly these frames, so
    // repeated hiding and showing does not add up to a drift.
    if (auto table = tableView()) tableViewFrameBeforeChange_ = table->frame();
    brandHeaderFrameBeforeChange_ = theBrandHeader_->frame();
}

// The text comes from KestoMuYingBrandTimeText, which hands the name of the clock picture to the
// callback. A null clock is allowed and leaves just the text.
std::string KestoMuYingBrandDealListVCL::expairDateString(
    const std::optional<std::string>& deadline, const std::optional<std::string>& beginTime, ImageView* clock)
{
    return KestoMuYingBrandTimeText(deadline, beginTime, false, [clock](const char* picture) {
        if (clock) clock->setImage(QKImage(picture));
    });
}

// Moves the text left until it has gone by its full width, then puts it just right of the window
// and starts again. A text of 300 in a window of 202 runs from 0 to -300 first, and from 202 to
// -300 in later rounds. The duration is the same for each round, so longer text moves faster.
void KestoMuYingBrandDealListVCL::bottomPromotionLabelGoAnimation()
{
    if (!marqueeRunning_ || !bottomPromotionLabel_) return;
    auto text = bottomPromotionLabel_;
    const Rect rest = bottomPromotionLabelRightFrame_;
    auto weak = weakAs<KestoMuYingBrandDealListVCL>();
    View::animate(
        marqueeSeconds,
        [&] {
            Rect f = text->frame();
            f.origin.x = rest.origin.x - rest.size.width;
            text->setFrame(f);
        },
        [weak, text, rest](bool) {
            // The completion owns the label but holds the screen weakly, so the loop ends once the
            // screen is gone or marqueeRunning_ is off.
            auto self = weak.lock();
            if (!self || !self->marqueeRunning_) return;
            Rect f = text->frame();
            f.origin.x = rest.origin.x + self->biggestBottomPromotionLabelWidth_;
            text->setFrame(f);
            self->bottomPromotionLabelGoAnimation();
        });
}

// Takes 1 for default, 2 for discount, and 3 or 4 for the two price directions; both of the latter
// highlight the price button.
void KestoMuYingBrandDealListVCL::sortChanged(int sort)
{
    userFilterAccordingTo_ = sort;
    const std::shared_ptr<Button> chosen = sort == 1 ? defaultButton_
        : sort == 2                                  ? discountButton_
                                                     : priceButton_;
    for (const auto& button : {defaultButton_, discountButton_, priceButton_}) {
        const bool on = button == chosen;
        button->setBackgroundColor(on ? Color::fromRGB(0xF9F9F9) : Color::white());
        button->setTitleColor(on ? kChosen : kTitleColor, ControlStateNormal);
    }
    if (auto deals = brandDealModel()) {
        // Old rows go before the load, so deals in the new order are not added to those in the old
        // one. The page returns to 1, and a switch to other ages is undone by restoring the stage
        // the brand was opened with.
        deals->items().clear();
        deals->setIsAccurate(isAccurateBrand_);
        deals->setPageNumber(1);
    }
    loadItems();
}

// Clearing the price button's selection matters beyond its look: the next tap on price then begins
// with order 3 again.
void KestoMuYingBrandDealListVCL::usingDefaultOrder()
{
    priceButton_->setImage(QKImage("bundle://v6_price_order_iconC.png"), ControlStateNormal);
    priceButton_->setSelected(false);
    sortChanged(1);
}

void KestoMuYingBrandDealListVCL::usingDiscountOrder()
{
    priceButton_->setImage(QKImage("bundle://v6_price_order_iconC.png"), ControlStateNormal);
    priceButton_->setSelected(false);
    sortChanged(2);
}

void KestoMuYingBrandDealListVCL::usingPriceOrder()
{
    // The selected state stores the direction. The first tap selects the button and asks for order
    // 3, the second deselects it and asks for 4, and so on in turn.
    priceButton_->setSelected(!priceButton_->isSelected());
    const bool up = priceButton_->isSelected();
    priceButton_->setImage(
        QKImage(up ? "bundle://v6_price_order_iconB.png" : "bundle://v6_price_order_iconA.png"),
        ControlStateNormal);
    sortChanged(up ? 3 : 4);
}

void KestoMuYingBrandDealListVCL::loadItems()
{
    auto deals = brandDealModel();
    if (!deals) return;
    hidePageTip(*this);
    // Any earlier indicator is removed first, and the page-wide one returns just for an empty
    // list. Loading a further page therefore leaves the rows on screen uncovered.
    showPageLoading(*this, false);
    if (deals->items().empty()) showPageLoading(*this, true);
    Dictionary params;
    if (!brandID_.empty()) params.setObject("brand_id", Value(brandID_));
    // "today" and "last" are not sent as url names, and neither is an empty one; the request then
    // goes by brand and order alone.
    if (!urlName_.empty() && urlName_ != "today" && urlName_ != "last")
        params.setObject("url_name", Value(urlName_));
    // Order 1 and any unknown value fall back to "default", 2 gives "discount", 3 "price" and 4
    // "priced".
    const char* order = "default";
    if (userFilterAccordingTo_ == 2) order = "discount";
    if (userFilterAccordingTo_ == 3) order = "price";
    if (userFilterAccordingTo_ == 4) order = "priced";
    params.setObject("order", Value(order));
    auto weak = weakAs<KestoMuYingBrandDealListVCL>();
    deals->loadItems(
        params,
        [weak](std::shared_ptr<Object>) {
            auto self = weak.lock();
            if (!self) return;
            // Raised before the reload, because the base's reloadTableData returns at once while
            // the flag is off.
            self->setHasNewData(true);
            self->reloadTableData();
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weak.lock()) self->dealError(error);
        });
}

void KestoMuYingBrandDealListVCL::reloadTableData()
{
    hidePageTip(*this);
    showPageLoading(*this, false);
    hidePopupLoadingView(*this);
    // Comes before the empty test so that the loading state ends for an empty result as well. It
    // may also append the other-ages row, which the data source built below must contain.
    resetLoadState();
    auto deals = brandDealModel();
    if (!deals || deals->items().empty()) {
        showPageTip(*this, std::nullopt, std::nullopt, 5);
        return;
    }
    setDataSource(std::make_shared<KestoMuYingDataSource>(deals->items()));
    auto table = tableView();
    // A first page starts at the top, without animation; later pages keep the reader's position.
    if (table && deals->pageNumber() == 1 && table->contentOffset().y > 0)
        table->setContentOffset(Point {0, 0}, false);
    // Comes last because it may scroll to the other-ages row, which needs the new data source in
    // the table.
    KestoMuYingBaseVCL::reloadTableData();
}

void KestoMuYingBrandDealListVCL::resetLoadState()
{
    KestoMuYingBaseVCL::resetLoadState();
    auto table = tableView();
    auto deals = brandDealModel();
    if (!table || !deals) return;
    // The first item is tested, since the last one may be the other-ages row that the base call
    // has just appended. A list with further pages, an empty list or one that starts with another
    // kind of item gets no footer.
    if (deals->hasNext() || deals->items().empty()
        || !std::dynamic_pointer_cast<KestoMuYingBrandDealListItem>(deals->items().front())) {
        table->setTableFooterView(nullptr);
        return;
    }
    // The base call has already cleared the footer, so leaving here lets the other-ages row stand
    // as the end of the list.
    if (!shouldShowFinishView()) return;
    auto finish = KestoLoadMoreFinishTipView::make(Rect::make(0, 0, view()->bounds().size.width, 60));
    finish->setBackgroundColor(Color::clear());
    table->setTableFooterView(finish);
}

// The header is finished in the regular way just when the top screen is of this class; otherwise
// it is reset at once. The 60 has to equal the table's top inset while the header is held open.
void KestoMuYingBrandDealListVCL::resetLoadStateSupper()
{
    endPullToRefresh(
        static_cast<bool>(std::dynamic_pointer_cast<KestoMuYingBrandDealListVCL>(topViewController())), 60);
}

void KestoMuYingBrandDealListVCL::willDisplayCell(
    TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoMuYingBaseVCL::willDisplayCell(tableView, cell, indexPath);
    // Safe for rows of other kinds too, as wireDealTiles returns for cells that are not deal rows.
    wireDealTiles(cell);
}

void KestoMuYingBrandDealListVCL::clickItem(Control& sender)
{
    KestoMuYingBaseVCL::clickItem(sender);
    // The row's own page, not the page loaded last.
    std::int32_t page = 1;
    // Climbs from the button to the nearest deal row and takes the page its item was loaded with.
    // A row without a brand item leaves the page at 1.
    for (auto v = sender.superview(); v; v = v->superview())
        if (auto row = std::dynamic_pointer_cast<KestoMuYingDealListCell>(v)) {
            if (auto item = std::dynamic_pointer_cast<KestoMuYingBrandDealListItem>(row->item()))
                page = item->pageNumber;
            break;
        }
    const std::int32_t size = model() ? model()->pageSize() : KestoMuYingBaseModel::fixedPageSize;
    // The tag counts from 0 within a page and the position from 1 over the whole list. With 20
    // deals a page, tag 3 on page 2 gives 3 + 20 + 1 = 24.
    openTileDeal(sender, sender.tag() + size * (page - 1) + 1, urlName_);
}

void KestoMuYingBrandDealListVCL::displayNavBar(bool show)
{
    // A request made during a slide is dropped, not queued, and one for the current state does
    // nothing.
    if (navAnimating || navShown == show) return;
    navShown = show;
    KestoMuYingBaseVCL::displayNavBar(show);
    navAnimating = true;
    auto bar = qkNavigatorView();
    auto table = tableView();
    const double height = view()->bounds().size.height;
    const Rect tableBefore = tableViewFrameBeforeChange_;
    const Rect headerBefore = brandHeaderFrameBeforeChange_;
    View::animate(
        0.35,
        [&] {
            if (show) {
                if (bar)
                    bar->setFrame(
                        Rect::make(bar->frame().origin.x, height - 44, bar->frame().size.width, 44));
                if (table) table->setFrame(tableBefore);
                theBrandHeader_->setFrame(headerBefore);
            } else {
                if (bar)
                    bar->setFrame(Rect::make(bar->frame().origin.x, height, bar->frame().size.width, 44));
                if (table) {
                    // The table moves up by the header's height and grows by that plus the 44 of
                    // the bar. At y 130 with height 306 and a header of 110 it goes to y 20 with
                    // height 460, reaching the bottom of a view 480 high.
                    const Rect now = table->frame();
                    table->setFrame(Rect::make(now.origin.x, now.origin.y - headerBefore.size.height,
                        tableBefore.size.width, headerBefore.size.height + tableBefore.size.height + 44));
                }
                theBrandHeader_->setFrame(Rect::make(headerBefore.origin.x, -headerBefore.size.height,
                    headerBefore.size.width, headerBefore.size.height));
            }
        },
        [](bool) { navAnimating = false; });
    if (bar) view()->bringSubviewToFront(bar.get());
}

void KestoMuYingBrandDealListVCL::viewDidLayoutSubviews()
{
    KestoMuYingBaseVCL::viewDidLayoutSubviews();
    const Size size = view()->bounds().size;
    // Only a new size while the header stands in its place moves the bar and the table.
    if (size == laidOutSize_ || navAnimating || !theBrandHeader_ || theBrandHeader_->frame().origin.y < 0)
        return;
    // Recorded just when the layout is really adapted, so a size change that arrives during a
    // slide or with the header away is picked up by a later layout pass.
    laidOutSize_ = size;
    if (auto table = tableView()) {
        Rect frame = table->frame();
        frame.size.height = size.height - frame.origin.y - 44;
        table->setFrame(frame);
        // Renewed together with the table, or the next displayNavBar would bring back the height
        // for the old size.
        tableViewFrameBeforeChange_ = frame;
    }
    if (auto bar = qkNavigatorView()) {
        Rect frame = bar->frame();
        frame.origin.y = size.height - 44;
        bar->setFrame(frame);
    }
}

// Limited to the table's area, which leaves out the header and its sort buttons. Without a table
// the rectangle is empty.
Rect KestoMuYingBrandDealListVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : Rect();
}

void KestoMuYingBrandDealListVCL::viewWillAppear(bool animated)
{
    KestoMuYingBaseVCL::viewWillAppear(animated);
    // The default style has dark text, which suits the light strip at the top; viewWillDisappear
    // sets the light style again on leaving.
    Application::sharedApplication().setStatusBarStyle(StatusBarStyleDefault);
}

void KestoMuYingBrandDealListVCL::scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate)
{
    KestoMuYingBaseVCL::scrollViewDidEndDragging(scrollView, willDecelerate);
    // The source is the url name followed directly by "pinpai", so "abc" gives "abcpinpai",
    // without the underscore that getCID puts in.
    logVisibleDeals(willDecelerate, urlName_ + "pinpai");
}

void KestoMuYingBrandDealListVCL::viewWillDisappear(bool animated)
{
    KestoMuYingBaseVCL::viewWillDisappear(animated);
    Application::sharedApplication().setStatusBarStyle(StatusBarStyleLightContent);
    KestoUGCSingleton::sharedInstance().uploadingExposureLog(0, 0);
}
