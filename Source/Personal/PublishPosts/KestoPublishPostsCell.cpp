/*
 * Shows one editable photo row and reports taps on its photo. The constructor builds the frame,
 * the photo and the text field; setObject loads them from a KestoPublishPostsItem and remembers
 * its index, which the tap notification carries.
 */
#include "Source/Personal/PublishPosts/KestoPublishPostsCell.h"

#include "Source/Personal/PublishPosts/KestoPublishPostsHeaderView.h"
#include "Source/Personal/PublishPosts/KestoPublishPostsItem.h"
#include "Source/Personal/PublishPosts/KestoPublishPostsViewCTL.h"
#include "framework/Core/QKURLCache.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"

using namespace platform;

KestoPublishPostsCell::KestoPublishPostsCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : KestoBaseCell(key, style, std::move(reuseIdentifier))
    , imageBgView(View::make({10, 10, 124, 124}))
    , uploadImageView(ImageView::make(Rect {12, 12, 120, 120}))
    , contentTextField(TextField::make({10, 144, 300, 36}))
{
    contentTextField->setFont(Font::systemFont(12));
    // The order matters: the frame view goes in first and lies under the photo, which is inset by
    // 2 points on each side (124 against 120).
    for (const auto& view : std::initializer_list<std::shared_ptr<View>> {imageBgView, uploadImageView, contentTextField})
        contentView()->addSubview(view);
    uploadImageView->setUserInteractionEnabled(true);
    setSelectionStyle(TableViewCellSelectionStyle::None);
}

void KestoPublishPostsCell::setObject(std::shared_ptr<Object> object)
{
    KestoBaseCell::setObject(object);
    auto item = std::dynamic_pointer_cast<KestoPublishPostsItem>(object);
    if (!item) return;
    // Kept in the cell because the tap handler reads it when it fires, so it reports the index of
    // the row shown last.
    index_ = item->index;
    const Value content = item->dic ? item->dic->objectForKey("content") : Value();
    // The tag equals the row index, which lets code that is handed just the text field tell which
    // row it belongs to.
    contentTextField->setTag(item->index);
    // A missing or non-string content sets empty text, so a reused cell doesn't keep the former
    // row's words.
    contentTextField->setText(content.isString() ? content.stringValue() : std::string());
    imageBgView->layer()->setBorderWidth(1);
    imageBgView->layer()->setBorderColor(Color::make(0.5, 0.5, 0.5));
    auto chosen = item->dic ? item->dic->objectForKey("chosenImage").objectAs<Image>() : nullptr;
    // A row with no chosen picture gets the header's empty-slot picture, which also replaces
    // whatever a former row left in the view.
    uploadImageView->setImage(chosen ? chosen : QKImage(KestoPublishPostsHeaderView::emptySlotPicture));
    std::weak_ptr<KestoPublishPostsCell> weak = sharedAs<KestoPublishPostsCell>();
    uploadImageView->addGestureRecognizer(TapGestureRecognizer::make([weak](GestureRecognizer&) {
        if (auto self = weak.lock())
            NotificationCenter::defaultCenter().postNotificationName(
                KestoPublishPostsCellTapUploadImageNotification, nullptr, Value(self->index_));
    }));
}
