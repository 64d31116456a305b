#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"

std::string KestoShopVo::shopId() const
{
    const std::string url = clickUrl.description();
    const auto slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

void KestoShopVo::resetNullProperty()
{
    for (platform::Value* field : {&clickUrl, &name, &picUrl, &rate})
        if (field->isNull()) *field = platform::Value();
}
