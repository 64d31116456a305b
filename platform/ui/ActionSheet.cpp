#include "platform/ui/ActionSheet.h"

#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
constexpr double RowHeight = 44;
std::vector<std::shared_ptr<ActionSheet>>& shownSheets()
{
    static std::vector<std::shared_ptr<ActionSheet>> sheets;
    return sheets;
}
} // namespace

std::shared_ptr<ActionSheet> ActionSheet::make(std::optional<std::string> title,
    std::weak_ptr<ActionSheetDelegate> delegate, std::optional<std::string> cancelButtonTitle,
    std::optional<std::string> destructiveButtonTitle, std::vector<std::string> otherButtonTitles)
{
    auto sheet = makeShared<ActionSheet>();
    sheet->title_ = std::move(title);
    sheet->delegate_ = std::move(delegate);
    if (destructiveButtonTitle) sheet->destructiveIndex_ = sheet->addButtonWithTitle(*destructiveButtonTitle);
    for (auto& t : otherButtonTitles)
        sheet->addButtonWithTitle(t);
    if (cancelButtonTitle) sheet->cancelIndex_ = sheet->addButtonWithTitle(*cancelButtonTitle);
    return sheet;
}

ActionSheet::ActionSheet(MakeKey key)
    : View(key)
{
    setBackgroundColor(barGrey);
}

int ActionSheet::addButtonWithTitle(std::string title)
{
    buttons_.push_back(std::move(title));
    return static_cast<int>(buttons_.size()) - 1;
}

std::optional<std::string> ActionSheet::buttonTitleAtIndex(int index) const
{
    if (index < 0 || index >= numberOfButtons()) return std::nullopt;
    return buttons_[static_cast<size_t>(index)];
}

void ActionSheet::showInView(const std::shared_ptr<View>& view)
{
    if (window_) return;
    shownIn_ = view;
    window_ = Window::make();
    window_->setWindowLevel(WindowLevelAlert);
    window_->setBackgroundColor(Color {0, 0, 0, 0.4});
    double height = (title_ ? RowHeight : 0) + RowHeight * static_cast<double>(buttons_.size());
    Rect screen = window_->bounds();
    setFrame(Rect {{0, screen.size.height - height}, {screen.size.width, height}});
    window_->addSubview(std::static_pointer_cast<View>(shared_from_this()));
    window_->makeKeyAndVisible();
    shownSheets().push_back(std::static_pointer_cast<ActionSheet>(shared_from_this()));
}

void ActionSheet::dismissWithClickedButtonIndex(int index, bool)
{
    auto self = std::static_pointer_cast<ActionSheet>(shared_from_this());
    if (auto d = delegate()) d->actionSheetWillDismissWithButtonIndex(*this, index);
    if (window_) {
        removeFromSuperview();
        window_->setHidden(true);
        window_.reset();
    }
    std::erase(shownSheets(), self);
    if (auto d = delegate()) d->actionSheetDidDismissWithButtonIndex(*this, index);
}

void ActionSheet::tapButtonAtIndex(int index)
{
    if (index < 0 || index >= numberOfButtons()) return;
    auto self = std::static_pointer_cast<ActionSheet>(shared_from_this());
    if (auto d = delegate()) d->actionSheetClickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

std::vector<std::shared_ptr<ActionSheet>> ActionSheet::visibleSheets()
{
    return shownSheets();
}

void ActionSheet::drawRect(Canvas& canvas, const Rect&)
{
    Size size = bounds().size;
    double y = 0;
    if (title_) {
        drawText(canvas, *title_, Rect {{16, 14}, {size.width - 32, 18}}, Font::systemFont(13),
            Color {0.5, 0.5, 0.5, 1}, TextAlignment::Center, LineBreakMode::TruncateTail, 1);
        y = RowHeight;
    }
    for (size_t i = 0; i < buttons_.size(); ++i) {
        Color color
            = static_cast<int>(i) == destructiveIndex_ ? Color {1, 0.23, 0.19, 1} : Color {0, 0.478, 1, 1};
        canvas.fillRect(Rect {{0, y}, {size.width, 0.5}}, Color {0.8, 0.8, 0.8, 1});
        drawText(canvas, buttons_[i], Rect {{0, y + 11}, {size.width, 22}}, Font::systemFont(20), color,
            TextAlignment::Center, LineBreakMode::TruncateTail, 1);
        y += RowHeight;
    }
}

} // namespace platform
