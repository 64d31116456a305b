#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/PagedGridView.h"

class KestoBusinessDataService;
class KestoCheckInCalendarModel;
class KestoPromotionEntranceItem;
struct KestoCheckInHistoryItem;
namespace platform {
class Button;
class Label;
class RichTextLabel;
} // namespace platform

// Month flags of a calendar position.
inline constexpr int CalendarPreviousMonthFlag = 556;
inline constexpr int CalendarCurrentMonthFlag = 557;
inline constexpr int CalendarNextMonthFlag = 558;

// Band shapes of a checked-in day.
inline constexpr int CalendarRoundNone = 0;
inline constexpr int CalendarRoundRightCap = 222; // band from the left, closed on the right
inline constexpr int CalendarRoundLeftCap = 223; // opened on the left, band to the right
inline constexpr int CalendarRoundCircle = 224;
inline constexpr int CalendarRoundFull = 225;

// One position of the month grid.
class CalendarItem : public platform::Object {
public:
    int index = 0;
    int dateNumber = 0;
    int monthFlag = 0;
    bool hasADate = false;
    std::string dateString; // "%d-%d-%d" of its own month
    bool isToday = false; // marks the 1st of the month while numbering
    bool checkInFinish = false;
    bool hasPromotionInformation = false;
    std::shared_ptr<KestoPromotionEntranceItem> promotionItem;
};

// One day of the grid: its number, its band and, on a promotion day, the "大促" tag.
class CalendarBackgroundCell : public platform::PagedGridViewCell {
public:
    explicit CalendarBackgroundCell(MakeKey key);
    static std::shared_ptr<CalendarBackgroundCell> make(const platform::Rect& frame);

    int roundType = CalendarRoundNone;
    bool hasPromotionInfo = false;
    bool checkedIn = false;
    std::shared_ptr<KestoPromotionEntranceItem> promotionItem;
    std::function<void(const std::shared_ptr<KestoPromotionEntranceItem>&)> userDidClickPromotionCell;

    const std::shared_ptr<platform::Label>& dayLabel() const { return dayLabel_; }
    const std::shared_ptr<platform::Button>& promotionTag() const { return promotionTag_; }
    const std::shared_ptr<platform::Label>& promotionLabel() const { return promotionLabel_; }
    void promotionButtonIsClicked();

    void layoutSubviews() override;
    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;

private:
    void makePromotionTag();

    std::shared_ptr<platform::Label> dayLabel_;
    std::shared_ptr<platform::Label> monthLabel_;
    std::shared_ptr<platform::Button> promotionTag_;
    std::shared_ptr<platform::Label> promotionLabel_;
};

// The check-in page's month calendar: the month of its creation with the checked-in days
// joined into bands per week row and the promotion days tagged. Main thread.
class KestoCheckInCalendarVCL : public platform::Object,
                                public platform::PagedGridViewDataSource,
                                public platform::PagedGridViewDelegate {
public:
    KestoCheckInCalendarVCL();
    ~KestoCheckInCalendarVCL() override;
    static std::shared_ptr<KestoCheckInCalendarVCL> make();

    // Builds the title row, weekday row and grid in rect of view; numbers the grid, asks
    // the history and the promotion days, and answers the number of positions.
    int addCalendarViewTo(
        const platform::Rect& rect, int cellsNumber, const std::shared_ptr<platform::View>& view);

    void requestCheckInHistory();
    void requestPromotionInformation();
    void settingCheckInHistory(const std::vector<KestoCheckInHistoryItem>& items);
    void settingPromotionInformation(const std::vector<std::shared_ptr<KestoPromotionEntranceItem>>& entries);
    void refreshCalendarUI();

    std::function<void(const std::shared_ptr<KestoPromotionEntranceItem>&)> userDidTapCalendarPromotionInfo;

    const std::vector<std::shared_ptr<CalendarItem>>& dateItemsArray() const { return dateItemsArray_; }
    const std::shared_ptr<platform::PagedGridView>& gridView() const { return gridView_; }
    const std::shared_ptr<platform::RichTextLabel>& titleLabel() const { return titleLabel_; }
    int year() const { return year_; }
    int month() const { return month_; }

    // Month arithmetic of the device's calendar.
    static int numberOfDays(int year, int month);
    static int firstWeekday(int year, int month); // 1 Sunday ... 7 Saturday
    static int getTotalCell(int weekday, int days);
    static std::vector<std::shared_ptr<CalendarItem>> numberedItems(int year, int month, int count);
    // The band shape of a position from its row neighbours.
    static int roundTypeAt(const std::vector<std::shared_ptr<CalendarItem>>& items, std::size_t index);
    // Today in GMT+8, "2015年3月9日".
    static std::string theDateStringOfToday();
    // "星期一" for 222 up to "星期日" for 228; nullopt for any other code.
    static std::optional<std::string> weekDayString(int code);
    // The 1st of the device's current month: its weekday (1 Sunday ... 7 Saturday) and its
    // text, "星期日" ... "星期六".
    static int theFirstDaysWeekDayOfThisMonth();
    static std::string theWeekDayStringOfFirstDayOfThisMonth();
    // "%d-%d-%d" of a "yyyy-MM-dd HH:mm:ss" text read in the device's zone; nullopt when it
    // does not read.
    static std::optional<std::string> dayOfTimeText(const std::string& text);

    int numberOfCellsInGridView(platform::PagedGridView&) override;
    std::shared_ptr<platform::PagedGridViewCell> gridViewCellAtIndex(platform::PagedGridView&, int index) override;
    void gridViewDidTapCellAtIndex(platform::PagedGridView&, int index) override;

private:

    int year_ = 0;
    int month_ = 0;
    std::vector<std::shared_ptr<CalendarItem>> dateItemsArray_;
    std::shared_ptr<platform::View> gridBackground_;
    std::shared_ptr<platform::PagedGridView> gridView_;
    std::shared_ptr<platform::RichTextLabel> titleLabel_;
    std::shared_ptr<KestoBusinessDataService> checkInService_;
    std::shared_ptr<KestoCheckInCalendarModel> promotionModel_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
