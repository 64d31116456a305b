#include "platform/ui/ActionSheet.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"

namespace platform {

namespace {
constexpr double RowHeight = 44;
} // namespace

std::shared_ptr<ActionSheet> ActionSheet::make(std::optional<std::string> title,
    std::weak_ptr<ActionSheetDelegate> delegate, std::optional<std::string> cancelButtonTitle,
    std::optional<std::string> destructiveButtonTitle, std::vector<std::string> otherButtonTitles)
{
    auto sheet = makeShared<ActionSheet>();
    sheet->setTitle(std::move(title));
    sheet->delegate_ = std::move(delegate);
    if (destructiveButtonTitle) sheet->destructiveIndex_ = sheet->addButtonWithTitle(*destructiveButtonTitle);
    for (auto& t : otherButtonTitles)
        sheet->addButtonWithTitle(t);
    if (cancelButtonTitle) sheet->setCancelButtonIndex(sheet->addButtonWithTitle(*cancelButtonTitle));
    return sheet;
}

ActionSheet::ActionSheet(MakeKey key)
    : ModalButtonView(key)
{
}

void ActionSheet::showInView(const std::shared_ptr<View>& view)
{
    if (isVisible()) return;
    shownIn_ = view;
    present();
}

Rect ActionSheet::frameOnScreen(const Rect& screen) const
{
    double height = (title() ? RowHeight : 0) + RowHeight * static_cast<double>(numberOfButtons());
    return Rect {{0, screen.size.height - height}, {screen.size.width, height}};
}

void ActionSheet::clickedButtonAtIndex(int index)
{
    if (auto d = delegate()) d->actionSheetClickedButtonAtIndex(*this, index);
}

void ActionSheet::willDismissWithButtonIndex(int index)
{
    if (auto d = delegate()) d->actionSheetWillDismissWithButtonIndex(*this, index);
}

void ActionSheet::didDismissWithButtonIndex(int index)
{
    if (auto d = delegate()) d->actionSheetDidDismissWithButtonIndex(*this, index);
}

std::vector<std::shared_ptr<ActionSheet>> ActionSheet::visibleSheets()
{
    return shownOf<ActionSheet>();
}

void ActionSheet::drawRect(Canvas& canvas, const Rect&)
{
    Size size = bounds().size;
    if (title())
        drawText(canvas, *title(), Rect {{16, 14}, {size.width - 32, 18}}, Font::systemFont(13),
            Color {0.5, 0.5, 0.5, 1}, TextAlignment::Center, LineBreakMode::TruncateTail, 1);
    const auto& buttons = this->buttons();
    for (int i = 0; i < numberOfButtons(); ++i) {
        const Rect r = buttonRect(i);
        Color color = i == destructiveIndex_ ? Color {1, 0.23, 0.19, 1} : Color {0, 0.478, 1, 1};
        if (i == highlightedButtonIndex()) canvas.fillRect(r, Color {0.85, 0.85, 0.85, 1});
        canvas.fillRect(Rect {r.origin, {r.size.width, 0.5}}, Color {0.8, 0.8, 0.8, 1});
        drawText(canvas, buttons[static_cast<size_t>(i)], Rect {{0, r.origin.y + 11}, {r.size.width, 22}},
            Font::systemFont(20), color, TextAlignment::Center, LineBreakMode::TruncateTail, 1);
    }
}

// One row a button under the title's row.
Rect ActionSheet::buttonRect(int index) const
{
    if (index < 0 || index >= numberOfButtons()) return {};
    const double top = (title() ? RowHeight : 0) + RowHeight * static_cast<double>(index);
    return Rect {{0, top}, {bounds().size.width, RowHeight}};
}

// A touch beside the sheet is its cancel button, where it has one.
void ActionSheet::touchedOutside()
{
    if (cancelButtonIndex() >= 0) tapButtonAtIndex(cancelButtonIndex());
}

} // namespace platform
