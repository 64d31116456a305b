/*
 * Lays out one button per channel item and insets the row's line. Each button carries its item,
 * which the sheet reads back on a tap to learn the channel.
 */
#include "models/KestoCore/KestoCore/Share/KestoShareSelectCell.h"

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Share/KestoShareButton.h"
#include "models/KestoCore/KestoCore/Share/KestoShareModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"

using namespace platform;

void KestoShareSelectCell::layoutSubviews()
{
    KestoBaseCell::layoutSubviews();
    auto line = lineLayer();
    if (!line) return;
    // A layer's frame change animates implicitly; with actions disabled the line jumps to its
    // place on each layout.
    Transaction::begin();
    Transaction::setDisableActions(true);
    Rect frame = line->frame();
    frame.origin.x = 10;
    // Insets of 10 on both sides: a 320-wide cell gets a line from 10 to 310.
    frame.size.width = bounds().size.width - 20;
    line->setFrame(frame);
    Transaction::commit();
}

void KestoShareSelectCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    auto row = std::dynamic_pointer_cast<KestoShareSelectItem>(object);
    // The check on buttons_ stops a second call from stacking new buttons over the old ones.
    if (!row || row->items.empty() || !buttons_.empty()) return;
    for (std::size_t i = 0; i < row->items.size(); ++i) {
        const auto& item = row->items[i];
        // The third button (i = 2) starts at 15 + 170 = 185, with a gap of 10 after the second.
        auto button = KestoShareButton::make({15 + 85.0 * static_cast<double>(i), 0, 75, 75});
        button->userData = item;
        if (item->imageUrlPath)
            button->platform::Button::setImage(
                QKURLCache::sharedCache()->imageForURL(*item->imageUrlPath), ControlStateNormal);
        button->setTitle(item->title, ControlStateNormal);
        button->setTitleColor(Color::fromRGB(0x666666), ControlStateNormal);
        button->setTitleColor(Color::fromRGB(0x333333), ControlStateHighlighted);
        button->titleLabel()->setFont(Font::systemFont(13));
        contentView()->addSubview(button);
        buttons_.push_back(button);
    }
}
