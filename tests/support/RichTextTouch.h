#pragma once

#include <string>

#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextView.h"
#include "tests/support/Touch.h"

// The chat's rich text touched as a person touches it: a link or a picture where it is
// drawn (for the tests that link the chat's module).
namespace touch {

// Where the run reading `text` is drawn in the view's own space, as the view lays it out
// (it keeps its hit rectangles from the bottom up); a null rectangle when no run reads so.
inline platform::Rect runRect(const TQRichTextView& view, const std::string& text)
{
    for (const auto& [rect, run] : view.runRectDictionary())
        if (run->text == text)
            return platform::Rect::make(
                rect.origin.x, view.bounds().size.height - rect.maxY(), rect.size.width, rect.size.height);
    return platform::Rect::null();
}

// A tap in the middle of the run reading `text`, where the view draws it.
inline testing::AssertionResult tapRun(TQRichTextView& view, const std::string& text)
{
    view.layoutIfNeeded();
    const platform::Rect r = runRect(view, text);
    if (r.isNull()) return testing::AssertionFailure() << "no link or picture \"" << text << "\" in the text";
    return tap(view, {r.midX(), r.midY()});
}

} // namespace touch
