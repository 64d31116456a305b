#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Object.h"

class KestoCategoryVo;

// What handles a tap on a category of the tab (the tab screen).
class KestoTagRightTarget {
public:
    virtual ~KestoTagRightTarget() = default;
    virtual void handleTagRight(const std::shared_ptr<KestoCategoryVo>& category) = 0;
    // A button of the special row.
    virtual void handleTagButton(const std::shared_ptr<KestoCategoryVo>& category) = 0;
};

// The special row: top-up, lottery and the two shipping entries.
class KestoTagHorizontalItem : public platform::Object {
public:
    std::vector<std::shared_ptr<KestoCategoryVo>> items;
    bool alignToTop = false;
};

// One top category of the left list.
class KestoTagLeftItem : public platform::Object {
public:
    std::shared_ptr<KestoCategoryVo> categoryVo;
};

// One row of three sub-categories of the right list; the last row may lack the middle
// or right one.
class KestoTagRightItem : public platform::Object {
public:
    std::shared_ptr<KestoCategoryVo> leftCatVo;
    std::shared_ptr<KestoCategoryVo> middleCatVo;
    std::shared_ptr<KestoCategoryVo> rightCatVo;
    std::weak_ptr<KestoTagRightTarget> tagVcl;
};
