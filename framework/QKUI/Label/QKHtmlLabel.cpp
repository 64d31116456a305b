/*
 * Sets up a rich text label for wrapped markup and translates the layout files' alignment numbers
 * into the platform's.
 */
#include "framework/QKUI/Label/QKHtmlLabel.h"

using namespace platform;

std::shared_ptr<QKHtmlLabel> QKHtmlLabel::make(const Rect& frame)
{
    auto label = makeShared<QKHtmlLabel>(frame);
    // Zero lifts the line limit.
    label->setNumberOfLines(0);
    return label;
}

QKHtmlLabel::QKHtmlLabel(MakeKey key, const Rect& frame)
    : RichTextLabel(key, frame)
{
}

void QKHtmlLabel::setHtmlTextAlignment(int alignment)
{
    // Kept as given, so 3 reads back as 3 though drawn left.
    htmlTextAlignment_ = alignment;
    setTextAlignment(alignment == 1 ? TextAlignment::Right
            : alignment == 2        ? TextAlignment::Center
                                    : TextAlignment::Left);
}
