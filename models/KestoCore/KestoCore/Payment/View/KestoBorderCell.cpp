#include "models/KestoCore/KestoCore/Payment/View/KestoBorderCell.h"

#include "models/KestoCore/KestoCore/Payment/View/KestoBorderCellBackgroundView.h"

using namespace platform;

KestoBorderCell::KestoBorderCell(MakeKey key, TableViewCellStyle style, std::string reuseIdentifier)
    : QKTableViewCell(key, style, std::move(reuseIdentifier))
{
    setBackgroundView(KestoBorderCellBackgroundView::make());
    auto selected = View::make();
    selected->setBackgroundColor(Color::fromRGB(0xF9F9F9));
    setSelectedBackgroundView(selected);
}

std::shared_ptr<KestoBorderCellBackgroundView> KestoBorderCell::borderBackgroundView() const
{
    return std::dynamic_pointer_cast<KestoBorderCellBackgroundView>(backgroundView());
}
