/*
 * Makes a white view with one bundled picture as subview and centres the picture again on each
 * layout; the subview relation keeps it alive, as imageView_ is weak.
 */
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"

#include "framework/Core/QKURLCache.h"
#include "platform/ui/ImageView.h"

using namespace platform;

std::shared_ptr<KestoLoadMoreFinishTipView> KestoLoadMoreFinishTipView::make(const Rect& frame)
{
    auto view = makeShared<KestoLoadMoreFinishTipView>();
    view->setFrame(frame);
    view->setBackgroundColor(Color::white());
    auto picture
        = ImageView::make(QKURLCache::sharedCache()->imageForURL("bundle://common_loadmore_finish@2x.png"));
    view->addSubview(picture);
    view->imageView_ = picture;
    return view;
}

KestoLoadMoreFinishTipView::KestoLoadMoreFinishTipView(MakeKey key)
    : View(key)
{
}

void KestoLoadMoreFinishTipView::layoutSubviews()
{
    View::layoutSubviews();
    const Size size = bounds().size;
    // A 320 x 60 view puts the picture at 16.5, 17.5; sides shorter than the picture give negative
    // origins, so it overhangs evenly.
    if (auto picture = imageView())
        picture->setFrame(Rect::make((size.width - 287) / 2, (size.height - 25) / 2, 287, 25));
}
