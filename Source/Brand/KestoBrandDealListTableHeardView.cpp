/*
 * Shows a brand's discount rules beside a count-down to its deadline. setHeardView fits the parts
 * from right to left, then starts the two moving pieces: a one-second timer that posts its texts
 * to the main queue, and a marquee that restarts itself from each animation's completion. Both
 * reach the view through weak references, so neither keeps it alive. stop() cancels the timer and
 * clears the flag the marquee checks before every pass.
 */
#include "Source/Brand/KestoBrandDealListTableHeardView.h"

#include <atomic>

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBrandItem.h"
#include "platform/device/Screen.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Queues.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

using namespace platform;

namespace {

constexpr double kGap = 20;

// The layout for a 320-point width; setHeardView later moves the clock, time and strip to fit the
// real screen. The header's fields are weak, so the subview tree is what keeps these views alive.
std::vector<ObjectPtr> makeHeader()
{
    const double width = 320;
    using H = KestoBrandDealListTableHeardView;
    auto header = H::make(Rect::make(0, 0, width, H::height));
    header->setBackgroundColor(Color::white());
    auto icon = ImageView::make(nullptr);
    icon->setFrame(Rect::make(8, 10, 16, 16));
    auto background = View::make(Rect::make(28, 0, 150, H::height));
    auto rules = Label::make(Rect::make(0, 0, 150, H::height));
    rules->setFont(Font::systemFont(12));
    rules->setTextColor(Color::fromRGB(0xE63955));
    background->addSubview(rules);
    auto clock = ImageView::make(nullptr);
    clock->setFrame(Rect::make(180, 10, 16, 16));
    auto time = Label::make(Rect::make(200, 0, 110, H::height));
    time->setFont(Font::systemFont(12));
    time->setTextColor(Color::fromRGB(0x333333));
    for (const auto& view : std::initializer_list<std::shared_ptr<View>> {icon, background, clock, time})
        header->addSubview(view);
    header->discountImage = icon;
    header->discountBGView = background;
    header->discountLabel = rules;
    header->timeImage = clock;
    header->timeLabel = time;
    return {header};
}

} // namespace

std::shared_ptr<KestoBrandDealListTableHeardView> KestoBrandDealListTableHeardView::make(const Rect& frame)
{
    return makeShared<KestoBrandDealListTableHeardView>(frame);
}

KestoBrandDealListTableHeardView::~KestoBrandDealListTableHeardView()
{
    // The timer's block holds the view only weakly and could outlast it, so the timer is cancelled
    // here.
    if (timer_) timer_->cancel();
}

void KestoBrandDealListTableHeardView::registerNib()
{
    // A nib already registered under this name is kept, which makes repeated calls harmless.
    if (!Nib::hasNib(nibName)) Nib::registerNib(nibName, makeHeader);
}

std::string KestoBrandDealListTableHeardView::turnToDouble(int value)
{
    return value > 9 ? stringWithFormat("%d", value) : stringWithFormat("0%d", value);
}

double KestoBrandDealListTableHeardView::gettingLeftTimeInterValWithDeadLine(
    const std::optional<std::string>& deadline)
{
    if (!deadline) return 0;
    const auto end = DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(*deadline);
    return end ? end->timeIntervalSinceNow() : 0;
}

std::string KestoBrandDealListTableHeardView::leftTimeText(long long counter)
{
    // At or past the deadline the text stays at zero, so no negative parts reach the format.
    if (counter <= 0) return "剩0天00时00分00秒";
    const long long rest = counter % 86400;
    // For 100000 seconds: 1 day leaves 13600, which is 3 hours, 46 minutes and 40 seconds, giving
    // "剩1天03时46分40秒". Days are not padded.
    return stringWithFormat("剩%d天%@时%@分%@秒", static_cast<int>(counter / 86400),
        Value(turnToDouble(static_cast<int>(rest / 3600))),
        Value(turnToDouble(static_cast<int>(rest % 3600 / 60))),
        Value(turnToDouble(static_cast<int>(rest % 60))));
}

void KestoBrandDealListTableHeardView::setHeardView(const std::shared_ptr<KestoBrandItem>& item)
{
    auto background = discountBGView.lock();
    auto rules = discountLabel.lock();
    auto icon = discountImage.lock();
    auto clock = timeImage.lock();
    auto time = timeLabel.lock();
    if (background) background->setClipsToBounds(true);
    // Undoes the hiding done further down for an item without rules, so the same header can be
    // filled again.
    for (const auto& view : std::initializer_list<std::shared_ptr<View>> {rules, icon, clock, time})
        if (view) view->setHidden(false);
    Rect frame = this->frame();
    frame.size.width = screenBounds().size.width;
    setFrame(frame);

    const auto vo = item ? item->brandVo : nullptr;
    const std::optional<std::string> deadline = vo ? vo->deadline : std::nullopt;
    const double left = gettingLeftTimeInterValWithDeadLine(deadline);
    // The label's width comes from a sample text, not the live one, so it does not shift as the
    // digits change. Ten full days, 864000 seconds, is where the two-digit sample takes over.
    const bool tenDays = static_cast<long long>(left / 86400) >= 10;
    const Size sample = sizeWithFont(
        tenDays ? "剩99天23时59分59秒" : "剩9天23时59分59秒", Font::systemFont(12), {100000, 100000});
    if (time) {
        Rect own = time->frame();
        // Placed from the right edge: on a 320-point screen with a 100-point sample the time
        // starts at 210, a 16-point clock at 189, and a strip starting at 28 becomes 156 wide.
        time->setFrame(
            Rect::make(frame.size.width - sample.width - 10, own.origin.y, sample.width, own.size.height));
        if (clock) {
            Rect c = clock->frame();
            clock->setFrame(Rect::make(
                time->frame().origin.x - c.size.width - 5, c.origin.y, c.size.width, c.size.height));
        }
    }
    if (background && clock) {
        // The rules' strip reaches to the clock.
        Rect b = background->frame();
        // The floor of zero keeps a clock placed far left from giving the strip a negative width.
        b.size.width = std::max(0.0, clock->frame().origin.x - 5 - b.origin.x);
        background->setFrame(b);
    }
    if (icon) icon->setImage(QKImage("bundle://muying_discount_icon@2x.png"));
    if (vo && vo->descriString && !vo->descriString->empty()) {
        if (rules) rules->setText(*vo->descriString);
    } else {
        if (rules) rules->setHidden(true);
        if (icon) icon->setHidden(true);
    }
    getLeftTimeString(deadline);
    // Comes last because it compares the rules' text with the strip's final width.
    bottomPromotionLabelGoAnimation();
}

void KestoBrandDealListTableHeardView::getLeftTimeString(const std::optional<std::string>& deadline)
{
    // One count-down at a time: the previous timer is cancelled before its replacement starts.
    if (timer_) timer_->cancel();
    // The deadline is read once, and from then on the ticks do the counting. Each count-down has
    // its own counter, shared with its block, so a late tick of a cancelled timer cannot change
    // the new figure.
    auto counter = std::make_shared<std::atomic<long long>>(
        static_cast<long long>(gettingLeftTimeInterValWithDeadLine(deadline)));
    auto weak = weakAs<KestoBrandDealListTableHeardView>();
    timer_ = DispatchTimer::start(DispatchQueue::global(), 1, [counter, weak] {
        const long long left = counter->load();
        const std::string text = leftTimeText(left);
        const bool days = left >= 86400;
        // Labels and images may be touched only on the main thread, so the tick passes on finished
        // values. The view may be gone by the time they arrive, hence the second lock.
        dispatchMainAsync([weak, text, days, left] {
            auto self = weak.lock();
            if (!self) return;
            if (auto time = self->timeLabel.lock()) time->setText(text);
            // At zero only the text is updated and the clock keeps its last picture. Before that,
            // 86400 seconds left still shows the day clock and 86399 the hour clock.
            if (left <= 0) return;
            if (auto clock = self->timeImage.lock())
                clock->setImage(
                    QKImage(days ? "bundle://muying_day_clock@2x.png" : "bundle://muying_hour_clock@2x.png"));
        });
        // The tick that finds zero has already posted the zero text, then answers false in place
        // of counting below it.
        if (left <= 0) return false;
        --*counter;
        return true;
    });
}

bool KestoBrandDealListTableHeardView::timerRunning() const
{
    return timer_ && !timer_->isCancelled();
}

void KestoBrandDealListTableHeardView::bottomPromotionLabelGoAnimation()
{
    auto rules = discountLabel.lock();
    auto background = discountBGView.lock();
    if (!rules || !background || !rules->hasText() || rules->isHidden()) return;
    const double width = sizeWithFont(*rules->text(), Font::systemFont(12), {100000, 100000}).width;
    // Rules narrower than the strip stay still; an exact fit scrolls. The label is then widened to
    // its whole text so that nothing is cut off while it moves.
    if (width < background->frame().size.width) return;
    marqueeRunning_ = true;
    Rect start = rules->frame();
    start.size.width = width;
    rules->setFrame(start);
    marqueeStep();
}

void KestoBrandDealListTableHeardView::marqueeStep()
{
    auto rules = discountLabel.lock();
    auto background = discountBGView.lock();
    if (!marqueeRunning_ || !rules || !background) return;
    std::weak_ptr<Label> weakRules = rules;
    const double width = rules->frame().size.width;
    View::animate(
        marqueeDuration,
        [weakRules, width] {
            auto label = weakRules.lock();
            if (!label) return;
            Rect end = label->frame();
            // Far enough left to clear the strip with a 20-point gap: a 300-point text ends at x
            // -320.
            end.origin.x = -kGap - width;
            label->setFrame(end);
        },
        [weak = weakAs<KestoBrandDealListTableHeardView>(), weakRules, width](bool) {
            auto self = weak.lock();
            auto label = weakRules.lock();
            auto strip = self ? self->discountBGView.lock() : nullptr;
            // The completion also runs after stop(), and the cleared flag ends the chain here.
            if (!self || !label || !strip || !self->marqueeRunning_) return;
            Rect again = label->frame();
            // Re-enters from beyond the right edge: with a 156-point strip the next pass starts at
            // x 176. Every pass takes marqueeDuration, whatever its distance.
            again.origin.x = strip->frame().size.width + kGap;
            label->setFrame(again);
            self->marqueeStep();
        });
}

void KestoBrandDealListTableHeardView::stop()
{
    if (timer_) timer_->cancel();
    marqueeRunning_ = false;
}
