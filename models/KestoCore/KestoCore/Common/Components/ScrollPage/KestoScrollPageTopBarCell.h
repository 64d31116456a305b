#pragma once

#include <memory>

#include "framework/QKUI/ScrollPage/QKScrollPageTopBar.h"

// A title of the app's strip: black text, red while selected, and a 1.5-point red line
// along the bottom of the selected column.
class KestoScrollPageTopBarCell : public QKScrollPageTopBarCell {
public:
    static constexpr double fontSize = 14;
    static constexpr double lineHeight = 1.5;

    KestoScrollPageTopBarCell(MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<platform::View>& bottomLineView() const { return bottomLineView_; }

    void setObject(std::shared_ptr<platform::Object> object) override;
    void layoutSubviews() override;
    void prepareForReuse() override;
    // The title's width in the strip's font, plus 40.
    static double pageTopBar(QKScrollPageTopBar& bar, const std::shared_ptr<platform::Object>& object);

private:
    std::shared_ptr<platform::View> bottomLineView_;
};
