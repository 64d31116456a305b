/*
 * Builds the top of the form in two steps, creation and then build(), with a title, four framed
 * photo slots and a bordered text view. It holds no behaviour: the page attaches the tap handlers,
 * the text delegate and the chosen pictures through the public members.
 */
#include "Source/Personal/PublishPosts/KestoPublishPostsHeaderView.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/TextView/QKUIPlaceHolderTextView.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<KestoPublishPostsHeaderView> KestoPublishPostsHeaderView::make(double width)
{
    auto header = makeShared<KestoPublishPostsHeaderView>(Rect {0, 0, width, height});
    // The members are null until build() has run, so a header has to be created through make().
    header->build();
    return header;
}

KestoPublishPostsHeaderView::KestoPublishPostsHeaderView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
}

void KestoPublishPostsHeaderView::build()
{
    const double width = frame().size.width;
    setBackgroundColor(Color::white());
    titleLabel = Label::make(Rect {10, 10, width - 20, 30});
    titleLabel->setFont(Font::systemFont(14));
    // Stands until the page puts a real title in its place.
    titleLabel->setText(std::string("商品标题"));
    addSubview(titleLabel);
    auto empty = QKImage(emptySlotPicture);
    for (std::size_t slot = 0; slot < 4; ++slot) {
        // Slots are 59 wide with gaps of 20, so they start at 10, 89, 168 and 247, and the last
        // ends at 306.
        const double x = 10 + 79.0 * slot;
        imageBgViews[slot] = View::make(Rect {x, 40, 59, 59});
        imageBgViews[slot]->layer()->setBorderWidth(1);
        imageBgViews[slot]->layer()->setBorderColor(Color::make(0.5, 0.5, 0.5));
        addSubview(imageBgViews[slot]);
        // Sits 2 points inside its frame on each side (55 + 2 + 2 = 59) and is added after it, so
        // the border stays visible around the picture.
        uploadImageViews[slot] = ImageView::make(Rect {x + 2, 42, 55, 55});
        uploadImageViews[slot]->setImage(empty);
        uploadImageViews[slot]->setUserInteractionEnabled(true);
        addSubview(uploadImageViews[slot]);
    }
    // Ends at 260, which leaves 10 points below it within the header's height of 270.
    feedbackTextView = QKUIPlaceHolderTextView::make(Rect {10, 110, width - 20, 150});
    feedbackTextView->setBackgroundColor(Color::white());
    feedbackTextView->setFont(Font::systemFont(12));
    feedbackTextView->setTextColor(Color::black());
    feedbackTextView->setPlaceholder(placeholderText);
    feedbackTextView->setReturnKeyType(ReturnKeyType::Done);
    feedbackTextView->layer()->setBorderWidth(1);
    feedbackTextView->layer()->setBorderColor(Color::fromRGB(0xD1D1D1));
    feedbackTextView->layer()->setCornerRadius(2);
    addSubview(feedbackTextView);
}
