/*
 * Implements the base cell, the cell that keeps its object and the bordered cell with a drawn
 * background. Data reaches a cell through the virtual setObject, and reuse goes through the same
 * call with null, so an override must accept null.
 */
#include "framework/QKUI/Table/QKTableViewCell.h"

#include "framework/QKUI/Table/QKUICellBackgroundView.h"

QKTableViewBaseCell::QKTableViewBaseCell(
    MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(key, style, std::move(reuseIdentifier))
{
}

double QKTableViewBaseCell::tableView(platform::TableView&, const std::shared_ptr<platform::Object>&)
{
    return 44.0;
}

void QKTableViewBaseCell::setObject(std::shared_ptr<platform::Object>) { }

void QKTableViewBaseCell::prepareForReuse()
{
    // The call is virtual, so a QKTableViewCell releases its item here and a pooled cell does not
    // keep the old row's object alive.
    setObject(nullptr);
    TableViewCell::prepareForReuse();
}

QKTableViewCell::QKTableViewCell(MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewBaseCell(key, style, std::move(reuseIdentifier))
{
}

void QKTableViewCell::setObject(std::shared_ptr<platform::Object> object)
{
    if (item_ != object) item_ = std::move(object);
}

QKTableViewBorderCell::QKTableViewBorderCell(
    MakeKey key, platform::TableViewCellStyle, std::string reuseIdentifier)
    : QKTableViewCell(key, platform::TableViewCellStyle::Subtitle, std::move(reuseIdentifier))
{
    setBackgroundView(platform::makeShared<QKUICellBackgroundView>(platform::Rect::zero()));
}

// OwnStyle only selects this overload, which passes the style on where the public constructor
// replaces it.
QKTableViewBorderCell::QKTableViewBorderCell(
    MakeKey key, platform::TableViewCellStyle style, std::string reuseIdentifier, OwnStyle)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setBackgroundView(platform::makeShared<QKUICellBackgroundView>(platform::Rect::zero()));
}

std::shared_ptr<QKUICellBackgroundView> QKTableViewBorderCell::cellBackgroundView() const
{
    // Null when the background has been replaced by another kind of view; setPosition then does
    // nothing.
    return std::dynamic_pointer_cast<QKUICellBackgroundView>(backgroundView());
}

void QKTableViewBorderCell::setPosition(int position)
{
    if (auto view = cellBackgroundView()) view->setPosition(position);
}
