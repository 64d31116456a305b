/*
 * Lays out a card with a greeting head standing out over its top edge, a title, a one-row detail
 * table, an optional check box and up to two stacked buttons. initContent builds it all in one
 * pass from top to bottom, adding each part to contentHeight_ while the frames are chained through
 * maxY, so the two sums must agree. The head is a sibling of the card, so placeCard and scaleCard
 * repeat on it what the base class does to the card. The head stays blank until greetingStyleSet
 * picks a picture and line at random, and taps go out through reportTap to a weakly held delegate.
 */
#include "models/KestoCore/KestoCore/Common/Components/AlertView/KestoAlertView.h"

#include <array>
#include <cmath>
#include <random>

#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/graphics/TextLayout.h"

using platform::Rect;

namespace {

constexpr std::uint32_t pink = 0xFB7893;
constexpr std::uint32_t red = 0xE63955;
// Offset of the head from the card's top. The head is 61 high, so it ends at -18 + 61 = 43 inside
// the card, which is where contentHeight_ starts.
constexpr double headY = -18;
// Tallest measured detail that is shown without scrolling, and the height of the table once it
// scrolls.
constexpr double tableLimit = 132;
constexpr double bigButtonHeight = 45;

// The staff who greet; the names are the client's own.
constexpr std::array<const char*, 3> engineerGreetings
    = {"哈喽，我是工程师小林", "哈喽，我是工程师阿杰", "哈喽，我是工程师大伟"};
constexpr std::array<const char*, 3> productGreetings
    = {"哈喽,我是产品经理小雨", "哈喽,我是产品经理阿紫", "哈喽,我是产品经理晓晴"};

} // namespace

// The greeting head ------------------------------------------------------------------------

std::shared_ptr<KestoAlertGreetingView> KestoAlertGreetingView::make(const Rect& frame)
{
    return platform::makeShared<KestoAlertGreetingView>(frame);
}

KestoAlertGreetingView::KestoAlertGreetingView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    setBackgroundColor(platform::Color::clear());
    greetingImageView = QKImageView::make();
    greetingImageView->setBackgroundColor(platform::Color::clear());
    titleLabel = platform::Label::make();
    titleLabel->setBackgroundColor(platform::Color::clear());
    titleLabel->setTextAlignment(platform::TextAlignment::Left);
    titleLabel->setTextColor(colorWithHex(pink));
    titleLabel->setFont(platform::Font::systemFont(13));
    addSubview(greetingImageView);
    addSubview(titleLabel);
}

// Places the picture at the left and the line beside it, 5 points above the bottom. At 280 by 61
// the picture ends at 80, so the label gets x = 90, y = 61 - 24 - 5 = 32 and width 280 - 80 - 15 =
// 185.
void KestoAlertGreetingView::layoutSubviews()
{
    View::layoutSubviews();
    const platform::Size size = bounds().size;
    greetingImageView->setFrame({{20, 0}, {60, 60}});
    const double right = greetingImageView->frame().maxX();
    titleLabel->setFrame({{right + 10, size.height - 24 - 5}, {size.width - right - 15, 24}});
}

// The detail table -----------------------------------------------------------------------

KestoAlertTableCell::KestoAlertTableCell(
    MakeKey key, platform::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(key, style, reuseIdentifier)
{
    textLabel()->setFont(platform::Font::systemFont(13));
    textLabel()->setHidden(true);
    itemTextLabel = platform::Label::make();
    itemTextLabel->setBackgroundColor(platform::Color::clear());
    itemTextLabel->setTextAlignment(platform::TextAlignment::Left);
    itemTextLabel->setTextColor(colorWithHex(0x666666));
    itemTextLabel->setFont(platform::Font::systemFont(14));
    // Zero lines means no limit, so the label can wrap to the full height that dynamicHeight
    // measured.
    itemTextLabel->setNumberOfLines(0);
    itemTextLabel->setLineBreakMode(platform::LineBreakMode::WordWrap);
    contentView()->addSubview(itemTextLabel);
    // The cell may have no background view at this point, hence the test.
    if (backgroundView()) backgroundView()->setBackgroundColor(platform::Color::clear());
    setBackgroundColor(platform::Color::clear());
}

void KestoAlertTableCell::setObject(const KestoAlertTableItem& shown)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    item = shown;
    itemTextLabel->setTextAlignment(shown.textAlignment);
    itemTextLabel->setText(shown.word);
    // layoutSubviews does nothing of its own while item is empty, so a layout has to be asked for
    // once there is one.
    setNeedsLayout();
}

void KestoAlertTableCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    if (!item) return;
    textLabel()->setHidden(true);
    const platform::Size size = bounds().size;
    contentView()->setFrame({{0, 0}, size});
    // The 5 points taken off make the label 245 - 5 = 240 wide in the alert's table, the width
    // initContent measures the text at. If the two differ, the text can wrap into more lines than
    // the row has room for.
    itemTextLabel->setFrame({{0, 0}, {size.width - 5, size.height}});
}

std::shared_ptr<KestoAlertTableView> KestoAlertTableView::make(const Rect& frame, platform::TableViewStyle)
{
    auto table = platform::makeShared<KestoAlertTableView>(frame);
    // The table answers its own callbacks, so it is handed over as a weak reference and does not
    // keep itself alive.
    table->setDataSource(table->weakAs<KestoAlertTableView>());
    table->setDelegate(table->weakAs<KestoAlertTableView>());
    return table;
}

KestoAlertTableView::KestoAlertTableView(MakeKey key, const Rect& frame)
    : TableView(key, frame, platform::TableViewStyle::Plain)
{
    setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    setShowsVerticalScrollIndicator(false);
    setShowsHorizontalScrollIndicator(false);
    setScrollsToTop(false);
    registerClass<KestoAlertTableCell>(cellIdentifier);
}

void KestoAlertTableView::setListItems(std::vector<KestoAlertTableItem> items)
{
    itemListArray = std::move(items);
    reloadData();
}

// Stores the word and reloads, but the rows are filled from itemListArray, so what is shown stays
// the same.
void KestoAlertTableView::reloadListWord(std::optional<std::string> newWord)
{
    word = std::move(newWord);
    reloadData();
}

platform::Size KestoAlertTableView::dynamicHeight(
    double width, platform::Font font, const std::optional<std::string>& text)
{
    // A missing or empty text is measured as one blank, so it still gets the height of a line and
    // then the minimum below.
    const std::string measured = text && !text->empty() ? *text : std::string(" ");
    platform::Size size = platform::sizeWithFont(
        measured, font, {width, platform::kUnbounded}, platform::LineBreakMode::WordWrap);
    if (size.height < 37) size.height = 37;
    return size;
}

int KestoAlertTableView::numberOfRowsInSection(platform::TableView&, int)
{
    // There is one row however many items are set; items after the first are not shown.
    return itemListArray.empty() ? 0 : 1;
}

std::shared_ptr<platform::TableViewCell> KestoAlertTableView::cellForRowAtIndexPath(
    platform::TableView&, platform::IndexPath indexPath)
{
    auto cell = std::dynamic_pointer_cast<KestoAlertTableCell>(
        dequeueReusableCellWithIdentifier(cellIdentifier, indexPath));
    const std::size_t row = std::size_t(indexPath.row);
    // The row is compared with the list's size, so a row without an item yields a cell that is not
    // filled in.
    if (cell && row < itemListArray.size()) cell->setObject(itemListArray[row]);
    return cell;
}

std::optional<double> KestoAlertTableView::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath)
{
    // Reads cellHeight at the time of the call, so it must be set before the reload that should
    // use it.
    return itemListArray.empty() ? 0.0 : double(cellHeight);
}

void KestoAlertTableView::willDisplayCell(
    platform::TableView&, platform::TableViewCell& cell, platform::IndexPath)
{
    cell.setBackgroundColor(platform::Color::clear());
}

// The alert --------------------------------------------------------------------------------

std::shared_ptr<KestoAlertView> KestoAlertView::make(const std::optional<std::string>& title,
    const std::optional<std::string>& detail, std::weak_ptr<KestoAlertViewDelegate> delegate, int style,
    const std::vector<std::string>& buttonTitles)
{
    auto alert = platform::makeShared<KestoAlertView>(Rect {});
    alert->initContent(title, detail, std::move(delegate), style, buttonTitles);
    return alert;
}

std::shared_ptr<KestoAlertView> KestoAlertView::make(const Rect& frame)
{
    // Skips initContent, so the alert has no head, table or buttons until that is called.
    return platform::makeShared<KestoAlertView>(frame);
}

KestoAlertView::KestoAlertView(MakeKey key, const Rect& frame)
    : AlertCardView(key, frame)
{
}

void KestoAlertView::initContent(const std::optional<std::string>& title,
    const std::optional<std::string>& detail, std::weak_ptr<KestoAlertViewDelegate> delegate, int style,
    const std::vector<std::string>& buttonTitles)
{
    delegate_ = std::move(delegate);
    enableClose_ = true;
    const bool check = style == 1;

    contentView_ = platform::View::make();
    contentView_->layer()->setCornerRadius(6);
    // Clipping keeps the contents inside the rounded corners. It would also cut off the 18 points
    // of head above the card, which is why the head is added to the alert and not to contentView_.
    contentView_->setClipsToBounds(true);
    addSubview(contentView_);

    auto head = KestoAlertGreetingView::make({{0, headY}, {cardWidth, 61}});
    addSubview(head);
    // Kept as a weak pointer because the view tree owns the head; the methods that use it lock it
    // and do nothing when it is gone.
    greetingView_ = head;
    contentHeight_ = 43;
    // The head's frame is in the alert's coordinates, but it serves for the card too, as the card
    // is laid out here with its origin at 0, 0.
    const double headBottom = head->frame().maxY();

    titleLabel_ = platform::Label::make();
    if (title) {
        titleLabel_->setTextColor(colorWithHex(pink));
        titleLabel_->setFont(platform::Font::systemFont(16));
        titleLabel_->setTextAlignment(platform::TextAlignment::Center);
        titleLabel_->setBackgroundColor(platform::Color::white());
        titleLabel_->setText(title);
        contentHeight_ += 60;
    } else {
        // The empty label stays in the card as a spacer 20 high.
        titleLabel_->setText("");
        contentHeight_ += 20;
    }
    contentView_->addSubview(titleLabel_);

    if (check) {
        checkBtn_ = KestoAlertCheckBox::make();
        contentHeight_ += 40;
    } else {
        contentHeight_ += 20;
    }

    // With a title the label runs from 43 + 15 = 58 to 88, and the 15 below it puts the table at
    // 103, matching 43 + 60. Without one the label runs from 43 to 63 and the table follows at
    // once, matching 43 + 20.
    titleLabel_->setFrame(
        title ? Rect {{0, headBottom + 15}, {cardWidth, 30}} : Rect {{0, headBottom}, {cardWidth, 20}});
    // The width and font must be those the cell draws with: 240 points and system font 14.
    const double h = KestoAlertTableView::dynamicHeight(240, platform::Font::systemFont(14), detail).height;
    const double tableY = title ? titleLabel_->frame().maxY() + 15 : titleLabel_->frame().maxY();
    // The comparison is with the measured height: h = 132 still gives a fixed table 133 high,
    // while h = 133 gives one of 132 that scrolls.
    const bool scrolls = h > tableLimit;
    auto table = KestoAlertTableView::make({{20, tableY}, {245, scrolls ? tableLimit : h + 1}});
    table->setShowsVerticalScrollIndicator(scrolls);
    table->setScrollEnabled(scrolls);
    // Set before setListItems, which reloads the table and so asks for the row height. The cast
    // drops any fraction, so h = 50.5 gives a row of 51.
    table->cellHeight = unsigned(h + 1);
    contentView_->addSubview(table);
    table->setListItems({KestoAlertTableItem {detail, platform::TextAlignment::Left}});
    alertTableView_ = table;
    contentHeight_ += table->frame().size.height;

    // The strip is there without a check box too, as 20 points of space; its height must match
    // what was added to contentHeight_ above.
    checkContainer_ = platform::View::make({{0, table->frame().maxY()}, {cardWidth, check ? 40.0 : 20.0}});
    contentView_->addSubview(checkContainer_);
    if (checkBtn_) {
        checkBtn_->titleLabel()->setFont(platform::Font::systemFont(13));
        checkBtn_->setTitle("不再提示", platform::ControlStateNormal);
        checkBtn_->setTitleColor(colorWithHex(0xA0A0A0), platform::ControlStateNormal);
        checkBtn_->setTitleColor(colorWithHex(red), platform::ControlStateHighlighted);
        checkBtn_->setTitleColor(colorWithHex(red), platform::ControlStateSelected);
        checkBtn_->setFrame({{170, 10}, {100, 20}});
        checkContainer_->addSubview(checkBtn_);
    }

    // One title or none gets 60, two or more get 120, in step with the two buttons layoutButtons
    // makes at most.
    const double rowHeight = buttonTitles.size() > 1 ? 120 : 60;
    buttonContainer_ = platform::View::make({{0, checkContainer_->frame().maxY()}, {cardWidth, rowHeight}});
    contentView_->addSubview(buttonContainer_);
    contentHeight_ += rowHeight;
    layoutButtons(buttonTitles);

    // For a title, a one-line detail, no check box and one button the sum is 43 + 60 + 20 + 38 +
    // 60 = 221, the same as the button row's maxY.
    contentView_->setFrame({{0, 0}, {cardWidth, contentHeight_}});
}

void KestoAlertView::layoutButtons(const std::vector<std::string>& titles)
{
    // Titles after the second are dropped. The buttons start at 0 and 58, which leaves 13 points
    // between them and ends the second at 58 + 45 = 103 of the row's 120.
    for (std::size_t i = 0; i < titles.size() && i < 2; ++i) {
        auto button = platform::Button::make({{25, 58.0 * double(i)}, {230, bigButtonHeight}});
        button->setClipsToBounds(true);
        // The tag is the title's index from 0, the numbering that the delegate's callback uses.
        button->setTag(int(i));
        buttonContainer_->addSubview(button);
        button->setTitle(titles[i], platform::ControlStateNormal);
        button->layer()->setCornerRadius(23);
        if (i == 0) {
            pinkButtonStyle(*button);
        } else {
            button->layer()->setBorderWidth(SuitOnePixelHeight());
            button->layer()->setBorderColor(colorWithHex(0xB4B4B4));
            normalButtonStyle(*button);
        }
    }
}

void KestoAlertView::pinkButtonStyle(platform::Button& button)
{
    button.setBackgroundImage(
        KestoUtil::imageWithColor(colorWithHex(pink), {{0, 0}, {1, 1}}), platform::ControlStateNormal);
    button.setTitleColor(platform::Color::white(), platform::ControlStateNormal);
    // Both styles attach the title action themselves, so a further style has to do the same or its
    // button goes without it.
    attachTitleAction(button);
    button.titleLabel()->setFont(platform::Font::systemFont(15));
}

void KestoAlertView::normalButtonStyle(platform::Button& button)
{
    // Just the pressed state gets a fill; at rest the button shows its border and grey title.
    button.setBackgroundImage(KestoUtil::imageWithColor(colorWithHex(0xE4E4E4), {{0, 0}, {1, 1}}),
        platform::ControlStateHighlighted);
    button.setTitleColor(colorWithHex(0xB4B4B4), platform::ControlStateNormal);
    button.setTitleColor(platform::Color::white(), platform::ControlStateHighlighted);
    attachTitleAction(button);
    button.titleLabel()->setFont(platform::Font::systemFont(15));
}

// Returns a reference to one function shared by the whole process, so assigning to it changes
// later draws for all alerts until it is set back. The default seeds its generator once, on the
// first draw.
std::function<std::uint32_t()>& KestoAlertView::randomSource()
{
    static std::function<std::uint32_t()> source = [] {
        static std::mt19937 generator {std::random_device {}()};
        return std::uint32_t(generator());
    };
    return source;
}

std::vector<std::string> KestoAlertView::randomsAndStyle(unsigned style)
{
    if (style == 2) {
        const std::uint32_t k = randomSource()() % 5;
        // Remainders 0 and 1 pick the first engineer, 2 and 3 the second and 4 the third, so the
        // odds are 2 : 2 : 1. A draw of 14 gives 14 % 5 = 4, hence picture 3 and the third
        // greeting.
        const std::size_t which = k <= 1 ? 0 : k <= 3 ? 1 : 2;
        return {"bundle://alert_headg_" + std::to_string(which + 1) + "@2x.png", engineerGreetings[which]};
    }
    if (style == 1) {
        // The three are equally likely: a draw of 7 gives 7 % 3 = 1, hence picture 2 and the
        // second greeting.
        const std::uint32_t k = randomSource()() % 3;
        return {"bundle://alert_headc_" + std::to_string(k + 1) + "@2x.png", productGreetings[k]};
    }
    return {};
}

void KestoAlertView::greetingStyleSet(unsigned style)
{
    auto head = greetingView_.lock();
    const std::vector<std::string> greeting = randomsAndStyle(style);
    // An unknown style gives an empty list, and the head then keeps whatever it already shows.
    if (!head || greeting.size() != 2) return;
    head->titleLabel->setText(greeting[1]);
    head->greetingImageView->setUrlPath(greeting[0]);
}

void KestoAlertView::handleCheckBtn()
{
    if (checkBtn_) checkBtn_->setSelected(!checkBtn_->isSelected());
}

void KestoAlertView::reportTap(int index)
{
    // The lock holds the delegate for the length of the call; if it is already gone, the tap goes
    // unreported.
    if (auto delegate = delegate_.lock()) delegate->KestoAlertViewClickedButtonAtIndex(*this, index);
}

void KestoAlertView::placeCard()
{
    // The base class has to place the card first, since the head's position is taken from the
    // card's new frame. A card at y = 150 puts the head at y = 132; its size is left alone.
    AlertCardView::placeCard();
    auto head = greetingView_.lock();
    if (!head || !contentView_) return;
    const Rect card = contentView_->frame();
    Rect frame = head->frame();
    frame.origin = {card.origin.x, card.origin.y + headY};
    head->setFrame(frame);
}

void KestoAlertView::scaleCard(double scale)
{
    AlertCardView::scaleCard(scale);
    if (auto head = greetingView_.lock())
        head->setTransform(platform::AffineTransform::makeScale(scale, scale));
}
