/*
 * Ties runs to text ranges by number: attach appends a run and tags its range with the new list
 * size, so the first run gets tag 1 and runWithTag looks at index 0.
 */
#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextRun.h"

std::shared_ptr<TQRichTextRun> TQRichText::runWithTag(int tag) const
{
    if (tag <= 0 || std::size_t(tag) > attachedRuns.size()) return nullptr;
    return attachedRuns[std::size_t(tag) - 1];
}

void TQRichText::attach(const std::shared_ptr<TQRichTextRun>& run, platform::Range range)
{
    attachedRuns.push_back(run);
    string.setTag(range, int(attachedRuns.size()));
}

void TQRichTextRun::decorateToAttributedString(TQRichText& text, platform::Range r)
{
    // The run must be owned by a shared_ptr, or shared_from_this throws.
    text.attach(std::static_pointer_cast<TQRichTextRun>(shared_from_this()), r);
    font = text.string.attributesAt(r.location).font;
}

void TQRichTextRun::drawRunWithRect(platform::Canvas&, const platform::Rect&) { }
