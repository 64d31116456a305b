#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/ScrollPage/QKScrollPageTopBar.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"

// One title of the brand tab: a category, whose url name is the key its page sends.
class KestoBrandListScrollPageTopBarItem : public QKScrollPageTopBarItem {
public:
    std::optional<std::string> keyword;
    std::shared_ptr<KestoCategoryVo> catVo;
};
