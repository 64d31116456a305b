/*
 * Builds a fixed-height account row and fills it from a KestoPersonalUsernameItem. The constructor
 * creates the views once, setObject copies a row's values into them, and layoutSubviews places the
 * two right-hand views for the cell's real width. KestoPersonalInfoDataSource is what ties the
 * item type to this cell.
 */
#include "Source/Personal/PersonalInfo/KestoPersonalUsernameCell.h"

#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

KestoPersonalUsernameCell::KestoPersonalUsernameCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    const auto& content = contentView();
    itemImageView_ = ImageView::make(Rect {15, 11, 22, 22});
    content->addSubview(itemImageView_);
    titleLabel_ = Label::make(Rect {50, 12, 200, 20});
    titleLabel_->setFont(Font::systemFont(14));
    titleLabel_->setTextColor(Color::fromRGB(0x333333));
    content->addSubview(titleLabel_);
    usernameLabel_ = Label::make(Rect {150, 12, 150, 20});
    usernameLabel_->setFont(Font::systemFont(13));
    usernameLabel_->setTextColor(Color::fromRGB(0x848484));
    usernameLabel_->setTextAlignment(TextAlignment::Right);
    content->addSubview(usernameLabel_);
    // The x of 0 is provisional: layoutSubviews sets the real one from the cell's width.
    operationButton_ = Button::make(Rect {0, 9, 70, 26});
    operationButton_->setTitle(std::string("立即绑定"), ControlStateNormal);
    operationButton_->setTitleColor(Color::white(), ControlStateNormal);
    operationButton_->titleLabel()->setFont(Font::systemFont(13));
    // Starts hidden because it shares the right end of the row with usernameLabel_. Nothing here
    // shows it again; a holder does that through operationButton().
    operationButton_->setHidden(true);
    content->addSubview(operationButton_);
}

void KestoPersonalUsernameCell::setObject(std::shared_ptr<Object> object)
{
    // The base gets the object first, whatever its type; a row of another type then leaves the
    // labels and picture as they were.
    QKTableViewCell::setObject(object);
    auto row = std::dynamic_pointer_cast<KestoPersonalUsernameItem>(object);
    if (!row) return;
    titleLabel_->setText(row->title);
    itemImageView_->setImage(row->itemImage);
    usernameLabel_->setText(row->username);
    setBackgroundColor(Color::white());
    setAccessoryType(TableViewCellAccessoryType::None);
}

void KestoPersonalUsernameCell::layoutSubviews()
{
    QKTableViewCell::layoutSubviews();
    const double width = bounds().size.width;
    // Both views end 15 points from the right edge. At width 320 the button covers 235 to 305 and
    // the label 155 to 305, so showing both at once would overlap them.
    operationButton_->setFrame(Rect {width - 85, 9, 70, 26});
    usernameLabel_->setFrame(Rect {width - 165, 12, 150, 20});
}

QKCellClass KestoPersonalInfoDataSource::cellClassForObject(TableView& tableView, const std::shared_ptr<Object>& object)
{
    // The cast also matches subclasses of KestoPersonalUsernameItem; other rows, and a null
    // object, go on to the base rule.
    if (std::dynamic_pointer_cast<KestoPersonalUsernameItem>(object))
        return QKCellClass::of<KestoPersonalUsernameCell>(KestoPersonalUsernameCell::className);
    return QKTableViewDataSource::cellClassForObject(tableView, object);
}
