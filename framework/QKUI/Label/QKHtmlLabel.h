#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/RichTextLabel.h"

// A label that renders font markup ("<font size=… color=…>"), the text outside its
// elements in the label's own font and colour. Its alignment takes the text-layout values
// the layout files use: 0 left, 1 right, 2 centre, 3 justified (drawn left: lines are not
// stretched). Set the font and colour before the markup. Main thread.
class QKHtmlLabel : public platform::RichTextLabel {
public:
    static std::shared_ptr<QKHtmlLabel> make(const platform::Rect& frame = {});
    QKHtmlLabel(MakeKey key, const platform::Rect& frame);

    int htmlTextAlignment() const { return htmlTextAlignment_; }
    void setHtmlTextAlignment(int alignment);

private:
    int htmlTextAlignment_ = 0;
};
