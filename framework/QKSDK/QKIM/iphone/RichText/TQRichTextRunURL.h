#pragma once

#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextRun.h"

// A web address, or one of the service's two phrases, shown as an underlined blue link.
class TQRichTextRunURL : public TQRichTextRun {
public:
    static constexpr const char* pattern
        = "(http[s]?)://[a-zA-Z0-9\\.\\-]+(:\\d+)?(/[a-zA-Z0-9\\.\\-~!@#$%^&*+?:_/=<>]*)?";
    // Every address in order, then the first "满意度评价" and the first "联系客服"; each
    // decorated on the text.
    static std::vector<std::shared_ptr<TQRichTextRun>> runsForAttributedString(TQRichText& text);

    void decorateToAttributedString(TQRichText& text, platform::Range range) override;
};
