#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBrandItem.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

std::shared_ptr<KestoBrandItem> KestoBrandItem::fromJson(const platform::Value& object)
{
    auto item = std::make_shared<KestoBrandItem>();
    const platform::Value id = kestoScalarField(object, "id");
    if (!id.isNil()) item->brandID = id.description();
    item->brandVo = KestoBrandVo::fromJson(object);
    return item;
}
