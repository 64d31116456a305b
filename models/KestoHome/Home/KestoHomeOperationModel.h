#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/QKUI/Table/QKModel.h"

class KestoHomeOperationVo;

// The small operation row of the home list: the first two slots found.
class KestoHomeOperation1Item : public platform::Object {
public:
    std::vector<std::shared_ptr<KestoHomeOperationVo>> items;
};

// The large operation row: the other four or five.
class KestoHomeOperation2Item : public platform::Object {
public:
    std::vector<std::shared_ptr<KestoHomeOperationVo>> items;
};

// The stored home settings, read afresh at every call, in the home page's fixed order
// and cut into its two operation rows. Main thread.
class KestoHomeOperationModel : public QKModel {
public:
    // The display order of the known homekeys.
    static constexpr std::int32_t displayOrder[] = {2, 4, 1, 5, 6, 3, 7};

    // Every stored slot, in stored order; empty when nothing readable is stored.
    std::vector<std::shared_ptr<KestoHomeOperationVo>> getOperationVoArray();
    // The first slot of the homekey, with the default subtitle of 6 and 7; null when none.
    std::shared_ptr<KestoHomeOperationVo> getOperationVo(
        std::int32_t homekey, const std::vector<std::shared_ptr<KestoHomeOperationVo>>& array);
    // No rows, or the small row then the large one when six or more known slots are stored.
    std::vector<std::shared_ptr<platform::Object>> getOperationItems();
};
