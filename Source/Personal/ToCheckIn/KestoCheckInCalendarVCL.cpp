/*
 * Builds a month grid under a date line and a weekday row, and marks the days with a check-in and
 * the days with a promotion. What the grid shows comes from one array of day items:
 * addCalendarViewTo numbers them, the grid asks for cells made from them, and the two replies set
 * flags on them and reload. Replies find their day by comparing date text, so both sides must
 * write it alike. The calendar hands out weak pointers to itself, so it has to be owned by a
 * shared pointer; make() provides that and also listens for the login notification.
 */
#include "Source/Personal/ToCheckIn/KestoCheckInCalendarVCL.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCurrentCity.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBusinessDataService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

namespace {

const Color bandColor = Color::fromRGB(0xFD8092);
// Shared by the promotion tag, the number of a promotion day not checked in and the line under the
// date.
const Color tagColor = Color::fromRGB(0xE63955);
const Color greyDay = Color::fromRGB(0xB4B4B4);

} // namespace

// The sale-entrance request of the calendar's promotion days.
class KestoCheckInCalendarModel : public Object {
public:
    int pageNumber = 1;
    // The whole reply as last received. The day marks are made from the reply itself, not from
    // this copy.
    Value promotionItems;
    std::shared_ptr<KestoWirelessService> service = std::make_shared<KestoWirelessService>();
};

// ---------------------------------------------------------------------------------------
// The cell

CalendarBackgroundCell::CalendarBackgroundCell(MakeKey key)
    : PagedGridViewCell(key)
{
}

// The labels get no frames here; layoutSubviews places them. The caller fills in the check-in and
// promotion fields after this returns and before the first layout, which reads them.
std::shared_ptr<CalendarBackgroundCell> CalendarBackgroundCell::make(const Rect& frame)
{
    auto cell = makeShared<CalendarBackgroundCell>();
    cell->setFrame(frame);
    cell->setBackgroundColor(Color::white());
    cell->dayLabel_ = Label::make();
    cell->dayLabel_->setFont(Font::systemFont(11));
    cell->dayLabel_->setTextAlignment(TextAlignment::Center);
    cell->dayLabel_->setBackgroundColor(Color::clear());
    cell->monthLabel_ = Label::make();
    cell->monthLabel_->setFont(Font::systemFont(12));
    cell->monthLabel_->setTextAlignment(TextAlignment::Center);
    cell->monthLabel_->setBackgroundColor(Color::clear());
    cell->addSubview(cell->dayLabel_);
    cell->addSubview(cell->monthLabel_);
    return cell;
}

// Runs at most once for a cell, because layout can happen many times. The frame and the look are
// therefore fixed by the bounds and by checkedIn as they are at the first call.
void CalendarBackgroundCell::makePromotionTag()
{
    if (promotionTag_) return;
    const Size size = bounds().size;
    // The tag takes the same 10% to 90% of the height as the check-in band, so on a checked-in day
    // it sits exactly within the band.
    promotionTag_ = Button::make(
        Rect {size.width * 0.65, size.height * 0.1, size.width * (0.89 - 0.65), size.height * 0.8});
    promotionTag_->setBackgroundColor(Color::clear());
    // The tag's two-line text, over the tag; it may stand out of a tag shorter than its
    // two lines, so it is the cell's and not clipped by the tag's rounded corners.
    const Rect tagFrame = promotionTag_->frame();
    // On a narrow screen an 8-point character fills the tag to its rounded edge: the type
    // shrinks so that a point stays free on either side.
    const double labelWidth = tagFrame.size.width * 0.9;
    // On a table 320 wide a cell is 45.7 wide, its tag 10.97 and the label 9.87, so the type is
    // 7.87 points. At 375 the label is 11.57 wide and the limit of 8 applies. The lower bound of 1
    // keeps the size positive in a very narrow cell.
    const Font font = Font::boldSystemFont(std::clamp(labelWidth - 2, 1.0, 8.0));
    const double textHeight = std::max(tagFrame.size.height, 2 * font.lineHeight());
    promotionLabel_ = Label::make(Rect {tagFrame.origin.x + tagFrame.size.width * 0.1,
        tagFrame.origin.y + (tagFrame.size.height - textHeight) / 2, labelWidth, textHeight});
    promotionLabel_->setText(std::string("大\n促"));
    promotionLabel_->setNumberOfLines(2);
    promotionLabel_->setFont(font);
    promotionLabel_->setTextColor(Color::white());
    promotionLabel_->setBackgroundColor(Color::clear());
    // Touches on the text must pass through to the tag beneath, which is the button.
    promotionLabel_->setUserInteractionEnabled(false);
    // Only a day not checked in gets the red rounded box. On a checked-in day the tag stays clear,
    // and the white text stands on the band that drawRect paints.
    if (!checkedIn) {
        promotionTag_->setBackgroundColor(tagColor);
        promotionTag_->layer()->setCornerRadius(5);
        promotionTag_->setClipsToBounds(true);
    }
    // The cell holds the tag and the tag holds this block, so a strong pointer here would keep the
    // cell alive for good.
    std::weak_ptr<CalendarBackgroundCell> weak = sharedAs<CalendarBackgroundCell>();
    promotionTag_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->promotionButtonIsClicked();
        },
        ControlEventTouchUpInside, this);
    // The order matters: the tag is added, then sent behind the day number, and the text is placed
    // just above the tag, which must already be a subview to serve as the reference.
    addSubview(promotionTag_);
    sendSubviewToBack(promotionTag_.get());
    insertSubviewAbove(promotionLabel_, promotionTag_.get());
}

// A touch on the tag arrives here, and a tap elsewhere in the cell arrives at
// gridViewDidTapCellAtIndex. Both end in the calendar's userDidTapCalendarPromotionInfo.
void CalendarBackgroundCell::promotionButtonIsClicked()
{
    if (userDidClickPromotionCell) userDidClickPromotionCell(promotionItem);
}

void CalendarBackgroundCell::layoutSubviews()
{
    const Size size = bounds().size;
    dayLabel_->setFrame(Rect {0, size.height * 0.05, size.width, size.height * 0.9});
    monthLabel_->setFrame(Rect {0, size.height / 2, size.width, size.height / 2});
    // The tag is made during layout and not in make(), because hasPromotionInfo and checkedIn are
    // set only after make() has returned.
    if (hasPromotionInfo) makePromotionTag();
}

// Paints the band of a checked-in day in pieces that join up with the neighbouring cells. In a
// cell 40 high the band runs from 4 to 36 and the radius is 16 around the middle at 20, so the
// round ends meet the straight part without a step. Days without a check-in get the white
// background only.
void CalendarBackgroundCell::drawRect(Canvas& canvas, const Rect& rect)
{
    const Size size = bounds().size;
    canvas.fillRect(Rect {0, 0, size.width, size.height}, Color::white());
    if (roundType == CalendarRoundNone) return;
    const double top = size.height * 0.1;
    const double height = size.height * 0.8;
    const double radius = size.height * 0.4;
    const double midY = size.height / 2;
    const double midX = size.width / 2;
    const double tagX = size.width * 0.75;
    // A checked-in promotion day stretches its band around the tag.
    const bool stretched = hasPromotionInfo;
    canvas.setFillColor(bandColor);
    canvas.beginPath();
    const double pi = std::numbers::pi;
    switch (roundType) {
    // The end of a run: a straight part from the left edge, then a half disc. With a promotion the
    // cap moves from the middle to 75% of the width to reach around the tag, and the straight part
    // goes one point further so that no seam shows.
    case CalendarRoundRightCap: {
        const double capX = stretched ? tagX : midX;
        canvas.addRect(Rect {0, top, capX + (stretched ? 1 : 0), height});
        canvas.fillPath();
        canvas.beginPath();
        canvas.addArc(Point {capX, midY}, radius, -pi / 2, pi / 2, true);
        break;
    }
    // The start of a run. The band already reaches the right edge and so passes under the tag,
    // which is why this shape and the full one need no stretched form.
    case CalendarRoundLeftCap:
        canvas.addArc(Point {midX, midY}, radius, pi / 2, 3 * pi / 2, true);
        canvas.fillPath();
        canvas.beginPath();
        canvas.addRect(Rect {midX, top, size.width - midX, height});
        break;
    // A single day. With a promotion the disc is drawn out into a pill: the disc in the middle, a
    // bar up to the tag and a half disc there, each filled in turn. The last piece of every shape
    // is filled by the call after the switch.
    case CalendarRoundCircle:
        canvas.addEllipse(Rect {midX - radius, midY - radius, 2 * radius, 2 * radius});
        if (stretched) {
            canvas.fillPath();
            canvas.beginPath();
            canvas.addRect(Rect {midX, top, tagX - midX + 1, height});
            canvas.fillPath();
            canvas.beginPath();
            canvas.addArc(Point {tagX, midY}, radius, -pi / 2, pi / 2, true);
        }
        break;
    case CalendarRoundFull:
        canvas.addRect(Rect {0, top, size.width, height});
        break;
    default:
        break;
    }
    canvas.fillPath();
    (void)rect;
}

// ---------------------------------------------------------------------------------------
// The calendar

KestoCheckInCalendarVCL::KestoCheckInCalendarVCL()
{
    const DateComponents now = dateComponents(Date::now());
    year_ = now.year;
    month_ = now.month;
}

// The observer needs a weak pointer to the calendar, which exists only once a shared pointer owns
// it, so this is done here and not in the constructor. After a login the history is asked for
// again, since requestCheckInHistory does nothing while no user is logged in.
std::shared_ptr<KestoCheckInCalendarVCL> KestoCheckInCalendarVCL::make()
{
    auto calendar = std::make_shared<KestoCheckInCalendarVCL>();
    std::weak_ptr<KestoCheckInCalendarVCL> weak = calendar;
    NotificationCenter::defaultCenter().addObserver(calendar->observerKey_,
        KestoSettingLoginCTLDidCheckLoginNotifyCation, nullptr, [weak](const Notification&) {
            if (auto self = weak.lock()) self->requestCheckInHistory();
        });
    return calendar;
}

KestoCheckInCalendarVCL::~KestoCheckInCalendarVCL()
{
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

// Takes day 0 of the following month as the last day of this one: for February 2026 it asks for
// day 0 of March and reads back 28. December passes month 13, so this relies on dateFromComponents
// carrying over into the next year.
int KestoCheckInCalendarVCL::numberOfDays(int year, int month)
{
    const DateComponents last = dateComponents(dateFromComponents(year, month + 1, 0, 12));
    return last.day;
}

int KestoCheckInCalendarVCL::firstWeekday(int year, int month)
{
    return dateComponents(dateFromComponents(year, month, 1, 12)).weekday;
}

// Counts the cells before the 1st plus the days and rounds up to whole weeks, with Sunday as 1.
// July 2026 starts on a Wednesday (4) and has 31 days: 4 + 31 - 1 = 34, which becomes 35. A 31-day
// month starting on a Saturday gives 37, which becomes 42.
int KestoCheckInCalendarVCL::getTotalCell(int weekday, int days)
{
    int n = weekday == 0 ? days + 6 : weekday + days - 1;
    return (n + 6) / 7 * 7;
}

// Makes one item for each cell and dates them outwards from the 1st. In July 2026 the 1st is at
// index 3: cells 0 to 2 are June 28 to 30, cells 3 to 33 are July and cell 34 is August 1.
std::vector<std::shared_ptr<CalendarItem>> KestoCheckInCalendarVCL::numberedItems(
    int year, int month, int count)
{
    std::vector<std::shared_ptr<CalendarItem>> items;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<CalendarItem>();
        item->index = i;
        items.push_back(item);
    }
    const int first = firstWeekday(year, month) - 1; // index of the 1st: Sunday at 0
    // If the 1st does not fall within the cells, the items go back with an index but no date;
    // their empty date text matches no reply.
    if (first < 0 || first >= count) return items;
    items[first]->isToday = true;
    const int days = numberOfDays(year, month);
    const int nextYear = month == 12 ? year + 1 : year;
    const int nextMonth = month == 12 ? 1 : month + 1;
    const int previousYear = month == 1 ? year - 1 : year;
    const int previousMonth = month == 1 ? 12 : month - 1;
    const int previousDays = numberOfDays(previousYear, previousMonth);
    // The date text has no leading zeros, as in 2026-7-1. dayOfTimeText writes the same form, and
    // the replies are matched by plain string equality, so the two formats must change together.
    auto number = [](CalendarItem& item, int y, int m, int d, int flag) {
        item.dateNumber = d;
        item.monthFlag = flag;
        item.hasADate = true;
        item.dateString = stringWithFormat("%d-%d-%d", y, m, d);
    };
    for (int i = first; i < count; ++i) {
        const int day = i - first + 1;
        if (day <= days)
            number(*items[i], year, month, day, CalendarCurrentMonthFlag);
        else
            number(*items[i], nextYear, nextMonth, day - days, CalendarNextMonthFlag);
    }
    // Counts back from the last day of the month before. With first = 3 and 30 days, index 2 gets
    // 30, index 1 gets 29 and index 0 gets 28.
    for (int i = first - 1; i >= 0; --i)
        number(*items[i], previousYear, previousMonth, previousDays - (first - 1 - i),
            CalendarPreviousMonthFlag);
    return items;
}

// Chooses the band's shape from the neighbours in the same row only, because a run is broken at
// the end of a week. With cells 5, 6 and 7 checked in, 5 starts a band, 6 ends it and 7, in the
// first column of the next row, stands alone as a circle.
int KestoCheckInCalendarVCL::roundTypeAt(
    const std::vector<std::shared_ptr<CalendarItem>>& items, std::size_t index)
{
    if (index >= items.size() || !items[index]->checkInFinish) return CalendarRoundNone;
    const bool firstColumn = index % 7 == 0;
    const bool lastColumn = (index + 1) % 7 == 0;
    const bool previous = !firstColumn && index > 0 && items[index - 1]->checkInFinish;
    const bool next = !lastColumn && index + 1 < items.size() && items[index + 1]->checkInFinish;
    if (previous && next) return CalendarRoundFull;
    if (previous) return CalendarRoundRightCap;
    if (next) return CalendarRoundLeftCap;
    return CalendarRoundCircle;
}

// Today's date by the clock of GMT+8, whatever the zone of the device. The text is read back into
// numbers to be set in the Chinese form without leading zeros; if that fails the result is empty.
std::string KestoCheckInCalendarVCL::theDateStringOfToday()
{
    DateFormatter formatter("yyyy-M-d");
    formatter.setTimeZone("GMT+8");
    int y = 0, m = 0, d = 0;
    if (std::sscanf(formatter.stringFromDate(Date::now()).c_str(), "%d-%d-%d", &y, &m, &d) != 3) return {};
    return stringWithFormat("%d年%d月%d日", y, m, d);
}

// Codes run from 222 for Monday to 228 for Sunday; any other code gives no name.
std::optional<std::string> KestoCheckInCalendarVCL::weekDayString(int code)
{
    static const char* const names[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    if (code < 222 || code > 228) return std::nullopt;
    return std::string(names[code - 222]);
}

int KestoCheckInCalendarVCL::theFirstDaysWeekDayOfThisMonth()
{
    const DateComponents now = dateComponents(Date::now());
    return firstWeekday(now.year, now.month);
}

std::string KestoCheckInCalendarVCL::theWeekDayStringOfFirstDayOfThisMonth()
{
    // Sunday is 1 here and 228 among the codes.
    const int weekday = theFirstDaysWeekDayOfThisMonth();
    // Monday is 2 and gives 222, Saturday is 7 and gives 227. Sunday would give 221, which is
    // outside the codes, so it is mapped separately.
    return weekDayString(weekday == 1 ? 228 : 220 + weekday).value_or("");
}

// Cuts a full time down to the date text used by the day items: 2026-07-03 08:00:00 becomes
// 2026-7-3. Text that does not parse gives nothing, and the callers skip that record.
std::optional<std::string> KestoCheckInCalendarVCL::dayOfTimeText(const std::string& text)
{
    const auto date = DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(text);
    if (!date) return std::nullopt;
    const DateComponents c = dateComponents(*date);
    return stringWithFormat("%d-%d-%d", c.year, c.month, c.day);
}

// Lays out a 35-point date line, a 35-point weekday row and the grid in the remaining h - 70, then
// starts both requests. Returns the number of cells, or 0 without a view, in which case nothing is
// built or asked for. The grid and its background are made once and kept, while the two rows above
// are added on every call.
int KestoCheckInCalendarVCL::addCalendarViewTo(
    const Rect& rect, int cellsNumber, const std::shared_ptr<View>& view)
{
    (void)cellsNumber;
    if (!view) return 0;
    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    auto title = View::make(Rect {x, y, w, 35});
    title->setBackgroundColor(Color::white());
    titleLabel_ = RichTextLabel::make(Rect {0, 6, w, 35});
    titleLabel_->setBackgroundColor(Color::clear());
    titleLabel_->setMarkup(
        stringWithFormat("%@<font size=13 color='#6E6E6E'>%@</font>%@<font size=10 color='#000000'>%@</font>",
            std::string("   "), theDateStringOfToday(), std::string("    "), std::string()));
    // From its top the date stays clear of the line under it; centred in the label's 35
    // points it would sit on the line.
    titleLabel_->setDrawsFromTop(true);
    title->addSubview(titleLabel_);
    auto line = View::make(Rect {0, 35 - 2 - 1, w, 1});
    line->setBackgroundColor(tagColor);
    title->addSubview(line);
    view->addSubview(title);

    auto weekdays = View::make(Rect {x, y + 35, w, 35});
    weekdays->setBackgroundColor(Color::white());
    const char* names[] = {"日", "一", "二", "三", "四", "五", "六"};
    for (int i = 0; i < 7; ++i) {
        auto label = Label::make(Rect {i * w / 7, 0, w / 7, 35});
        label->setText(std::string(names[i]));
        label->setTextAlignment(TextAlignment::Center);
        label->setFont(Font::systemFont(12));
        label->setBackgroundColor(Color::clear());
        weekdays->addSubview(label);
    }
    view->addSubview(weekdays);

    if (!gridBackground_) {
        gridBackground_ = View::make(Rect {x, y + 70, w, h - 70});
        gridBackground_->setBackgroundColor(Color::white());
        view->addSubview(gridBackground_);
    }
    const int count = getTotalCell(firstWeekday(year_, month_), numberOfDays(year_, month_));
    // The items are made anew, so marks from earlier replies are gone until the requests below are
    // answered.
    dateItemsArray_ = numberedItems(year_, month_, count);
    const int rows = count / 7;
    if (!gridView_) {
        // A row is always a fifth of the grid area high. With h = 270 that is 40 points: five rows
        // fill the 200 points of the background, a six-row month makes the grid 240 high and a
        // four-row month 160.
        gridView_ = PagedGridView::make(Rect {0, 0, w, (h - 70) / 5 * rows});
        gridView_->setBackgroundColor(Color::clear());
        gridView_->setNumberOfColumns(7);
        gridView_->setNumberOfRows(rows);
        gridView_->setLayoutStyle(PagedGridLayoutStyle::Vertical);
        gridView_->setCellMargin(0);
        std::weak_ptr<KestoCheckInCalendarVCL> weak
            = std::static_pointer_cast<KestoCheckInCalendarVCL>(shared_from_this());
        gridView_->setDataSource(weak);
        gridView_->setGridDelegate(weak);
        gridBackground_->addSubview(gridView_);
    }
    // Comes after the items are in place, because the grid asks this object for its count and
    // cells. The requests follow for the same reason: the history request takes its date range
    // from the first and last item.
    gridView_->reloadData();
    requestCheckInHistory();
    requestPromotionInformation();
    return count;
}

int KestoCheckInCalendarVCL::numberOfCellsInGridView(PagedGridView&)
{
    return static_cast<int>(dateItemsArray_.size());
}

// Makes a cell from the day item at this index. All lasting state is in the item, so a reload can
// throw the cells away and still show the same marks.
std::shared_ptr<PagedGridViewCell> KestoCheckInCalendarVCL::gridViewCellAtIndex(PagedGridView& grid, int index)
{
    if (index < 0 || index >= static_cast<int>(dateItemsArray_.size())) return nullptr;
    const auto& item = dateItemsArray_[index];
    auto cell = CalendarBackgroundCell::make(grid.frameOfCellAtIndex(index));
    cell->dayLabel()->setText(stringWithFormat("%d", item->dateNumber));
    // Later rules override earlier ones: black, then grey for days of the neighbouring months,
    // grey for the first and last columns (Sunday and Saturday), white on a check-in band, and red
    // for a promotion day that is not checked in.
    Color color = Color::black();
    if (item->monthFlag == CalendarPreviousMonthFlag || item->monthFlag == 555
        || item->monthFlag == CalendarNextMonthFlag)
        color = greyDay;
    if (index % 7 == 0 || (index + 1) % 7 == 0) color = greyDay;
    cell->checkedIn = item->checkInFinish;
    if (item->checkInFinish) {
        color = Color::white();
        cell->roundType = roundTypeAt(dateItemsArray_, static_cast<std::size_t>(index));
    }
    if (item->hasPromotionInformation) {
        cell->hasPromotionInfo = true;
        cell->promotionItem = item->promotionItem;
        if (!item->checkInFinish) color = tagColor;
        std::weak_ptr<KestoCheckInCalendarVCL> weak
            = std::static_pointer_cast<KestoCheckInCalendarVCL>(shared_from_this());
        // The callback is looked up at the moment of the tap and not when the cell is made, so it
        // may be set or changed after the grid has been loaded.
        cell->userDidClickPromotionCell = [weak](const std::shared_ptr<KestoPromotionEntranceItem>& entry) {
            if (auto self = weak.lock())
                if (self->userDidTapCalendarPromotionInfo) self->userDidTapCalendarPromotionInfo(entry);
        };
    }
    cell->dayLabel()->setTextColor(color);
    return cell;
}

// Handles a tap on any part of a promotion day outside its tag. Days without a promotion do not
// react.
void KestoCheckInCalendarVCL::gridViewDidTapCellAtIndex(PagedGridView&, int index)
{
    if (!gridView_ || index < 0 || index >= static_cast<int>(gridView_->cells().size())) return;
    auto cell = std::dynamic_pointer_cast<CalendarBackgroundCell>(gridView_->cells()[index]);
    if (cell && cell->hasPromotionInfo && userDidTapCalendarPromotionInfo)
        userDidTapCalendarPromotionInfo(cell->promotionItem);
}

// Shows the locally stored records first if this user has been marked as loaded, then asks the
// server in any case. Does nothing while no user is logged in.
void KestoCheckInCalendarVCL::requestCheckInHistory()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    if (!model.isLoggedIn()) return;
    const std::string userId = *model.user()->userId;
    auto& manager = KestoCheckInManager::sharedInstance();
    // The user id is part of the key, so one user's mark never makes another user's calendar read
    // from the local database.
    const std::string onceKey = userId + "*" + KestoUserOnceRequestCheckInHistorySuccessfullyKey;
    if (manager.useCheckInDatabaseOrNot()) {
        if (!model.onceRequestCheckInHistory().dictionary()) {
            model.setOnceRequestCheckInHistory(Value(makeDictionary()));
            model.archive();
        }
        if (model.onceRequestCheckInHistory()[onceKey] == Value(onceKey))
            if (auto local = manager.requestCheckInHistoryFromLocalDatabase()) settingCheckInHistory(*local);
    }
    auto params = makeDictionary({{"user_id", userId}});
    // The range covers the whole grid with the neighbouring months' days, for July 2026 from
    // 2026-6-28 to 2026-8-1. Without items, or without dates in them, the limits are left out.
    if (!dateItemsArray_.empty()) {
        if (!dateItemsArray_.front()->dateString.empty())
            params->setObject("start_date", dateItemsArray_.front()->dateString);
        if (!dateItemsArray_.back()->dateString.empty())
            params->setObject("end_date_date", dateItemsArray_.back()->dateString);
    }
    // Made on the first request and kept: a new one would drop a request still out.
    if (!checkInService_) checkInService_ = std::make_shared<KestoBusinessDataService>();
    // The calendar owns the service, which holds the request and this block: the block
    // holds the calendar weakly, or a request that never ends would keep them for good.
    std::weak_ptr<KestoCheckInCalendarVCL> weak
        = std::static_pointer_cast<KestoCheckInCalendarVCL>(shared_from_this());
    checkInService_->getCheckInHistory(
        params,
        [weak, userId, onceKey](const Value& reply) {
            std::vector<KestoCheckInHistoryItem> items;
            const Value list = reply["score_histories"];
            auto& manager = KestoCheckInManager::sharedInstance();
            auto& model = KestoDataModelSingleton::sharedInstance();
            // A reply whose score_histories is not an array gives no records; the calendar is
            // still refreshed. A record without create_at gets an empty time, which is skipped
            // when the days are marked.
            for (std::size_t i = 0; list.isArray() && i < list.count(); ++i) {
                const std::string time = list[i]["create_at"].optionalString().value_or("");
                items.push_back({static_cast<std::int32_t>(i), time});
                // Storing does not depend on the calendar: the records and the mark are kept even
                // if the screen has closed. The mark is set along with a record, so an empty
                // history leaves the user unmarked. The dictionary is copied before the change,
                // which keeps the marks of other users.
                if (manager.useCheckInDatabaseOrNot()) {
                    manager.addToCheckInHistoryDatabaseContent(userId, time);
                    auto marks = model.onceRequestCheckInHistory().dictionary()
                        ? std::make_shared<Dictionary>(*model.onceRequestCheckInHistory().dictionary())
                        : makeDictionary();
                    marks->setObject(onceKey, Value(onceKey));
                    model.setOnceRequestCheckInHistory(Value(marks));
                    model.archive();
                }
            }
            if (auto self = weak.lock()) self->settingCheckInHistory(items);
        },
        [](const QKErrorDescriptionPtr&) {});
}

void KestoCheckInCalendarVCL::requestPromotionInformation()
{
    if (!promotionModel_) promotionModel_ = std::make_shared<KestoCheckInCalendarModel>();
    if (promotionModel_->pageNumber != 1) return;
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto params = makeDictionary();
    // City, channel and product are sent only when known. The role is left out when there is no
    // identity and sent as 0 when the identity is empty.
    if (const auto cityId = KestoCurrentCityId()) params->setObject("cityid", *cityId);
    if (model.partner()) params->setObject("channelid", *model.partner());
    params->setObject("userType", model.userType());
    if (auto identity = KestoConfigManage().getUserIdentity())
        params->setObject("userRole", identity->empty() ? std::string("0") : *identity);
    if (model.product()) params->setObject("productkey", *model.product());
    params->setObject("url_name", "calendar");
    std::weak_ptr<KestoCheckInCalendarVCL> weak
        = std::static_pointer_cast<KestoCheckInCalendarVCL>(shared_from_this());
    // The model owns the service, which holds the request and this block: the block holds
    // the model weakly, or a request still out would keep them both for good.
    std::weak_ptr promotion = promotionModel_;
    promotionModel_->service->getPromotionItem(
        params,
        [weak, promotion](const Value& result) {
            // The reply is kept in the model before the calendar is checked, as either of the two
            // may be gone by then.
            if (auto model = promotion.lock()) model->promotionItems = result;
            auto self = weak.lock();
            if (!self) return;
            std::vector<std::shared_ptr<KestoPromotionEntranceItem>> entries;
            const Value items = result["items"];
            for (std::size_t i = 0; items.isArray() && i < items.count(); ++i)
                entries.push_back(items[i].objectAs<KestoPromotionEntranceItem>());
            self->settingPromotionInformation(entries);
        },
        [](const QKErrorDescriptionPtr&) {});
}

// Only ever sets marks and clears none, so the local records and the server's reply add up, and a
// day that comes twice changes nothing. Days outside the grid match no item.
void KestoCheckInCalendarVCL::settingCheckInHistory(const std::vector<KestoCheckInHistoryItem>& items)
{
    for (const auto& history : items) {
        const auto day = dayOfTimeText(history.checkInTime);
        if (!day) continue;
        for (const auto& item : dateItemsArray_)
            if (item->dateString == *day) item->checkInFinish = true;
    }
    refreshCalendarUI();
}

void KestoCheckInCalendarVCL::settingPromotionInformation(
    const std::vector<std::shared_ptr<KestoPromotionEntranceItem>>& entries)
{
    for (const auto& entry : entries) {
        // An entry without a usable time is skipped; the others still mark their days.
        if (!entry || !entry->dealVo) continue;
        const std::string value
            = entry->dealVo->value.isString() ? std::string(*entry->dealVo->value.string()) : std::string();
        if (value.empty()) continue;
        // The value may hold several times separated by commas, and only the first one marks a
        // day: 2026-07-03 00:00:00,2026-07-05 00:00:00 marks July 3. Without a comma the whole
        // text is used.
        const std::string first = value.substr(0, value.find(','));
        const auto day = dayOfTimeText(first);
        if (!day) continue;
        for (const auto& item : dateItemsArray_)
            if (item->dateString == *day) {
                item->hasPromotionInformation = true;
                // If two entries fall on the same day, the later one in the list replaces the
                // earlier.
                item->promotionItem = entry;
            }
    }
    refreshCalendarUI();
}

// Has the cells made again from the items. Check-ins and promotions have separate flags, so the
// two replies may arrive in either order. Before the grid exists this does nothing.
void KestoCheckInCalendarVCL::refreshCalendarUI()
{
    if (gridView_) gridView_->reloadData();
}
