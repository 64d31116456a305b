/*
 * Builds and lays out a strip of three text buttons and passes their taps on to callbacks. The
 * constructor creates the buttons as subviews, and layoutSubviews measures their current titles,
 * so a changed title needs a new layout pass before its frame fits. A host view can be cleared of
 * such strips with removeAll.
 */
#include "Source/Personal/Remind/KestoPersonalRemindEditBar.h"

#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

std::shared_ptr<Button> plainButton(const char* title, std::uint32_t colour)
{
    auto button = Button::make();
    button->setTitle(std::string(title), ControlStateNormal);
    button->setTitleColor(Color::fromRGB(colour), ControlStateNormal);
    return button;
}

// The title's width in the button's font, within the limit.
double titleWidth(Button& button, double limit)
{
    const auto title = button.currentTitle().value_or("");
    return sizeWithFont(title, button.titleLabel()->font(), Size {limit, kUnbounded}).width;
}

} // namespace

std::shared_ptr<KestoPersonalRemindEditBar> KestoPersonalRemindEditBar::make(const Rect& frame)
{
    return makeShared<KestoPersonalRemindEditBar>(frame);
}

KestoPersonalRemindEditBar::KestoPersonalRemindEditBar(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    auto all = plainButton("全选", 0x333333);
    auto remove = plainButton("删除", 0x848484);
    auto cancel = plainButton("取消", 0x333333);
    addSubview(all);
    addSubview(remove);
    addSubview(cancel);
    // The fields are weak, so the subview list is what keeps the buttons alive once the
    // constructor returns.
    allButton_ = all;
    deleteButton_ = remove;
    cancelButton_ = cancel;
}

void KestoPersonalRemindEditBar::layoutSubviews()
{
    View::layoutSubviews();
    const double height = bounds().size.height;
    double right = bounds().size.width - 15;
    const std::pair<std::shared_ptr<Button>, double> order[]
        = {{cancelButton(), 100}, {deleteButton(), 100}, {allButton(), 150}};
    // Placed from right to left: in a 260-point bar the start is 245, so a cancel title 30 wide
    // gets a 40-point frame at x 205, and the next button ends at 195.
    for (const auto& [button, limit] : order) {
        if (!button) continue;
        const double width = titleWidth(*button, limit) + 10;
        button->setFrame(Rect {right - width, 0, width, height});
        right -= width + 10;
    }
}

void KestoPersonalRemindEditBar::setActions(std::function<void(Button&)> all, std::function<void()> remove,
    std::function<void()> cancel, const void* owner)
{
    allButton()->addTarget(
        [all = std::move(all)](Control& sender) {
            // An empty callback is accepted; the tap then does nothing.
            if (auto button = dynamic_cast<Button*>(&sender); button && all) all(*button);
        },
        ControlEventTouchUpInside, owner);
    for (auto& [button, action] :
        {std::pair {deleteButton(), std::move(remove)}, {cancelButton(), std::move(cancel)}})
        button->addTarget(
            [action](Control&) {
                if (action) action();
            },
            ControlEventTouchUpInside, owner);
}

void KestoPersonalRemindEditBar::removeAll(View& host)
{
    // Collected first, because removing a bar while walking the host's subviews would change the
    // list under the loop.
    std::vector<std::shared_ptr<View>> bars;
    for (const auto& subview : host.subviews())
        if (std::dynamic_pointer_cast<KestoPersonalRemindEditBar>(subview)) bars.push_back(subview);
    for (const auto& bar : bars)
        bar->removeFromSuperview();
}
