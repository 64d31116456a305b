/*
 * Cuts the sale's flat tile list into row objects, in list order. The rows share the parsed
 * records and do not copy them, and the tags continue from one pair to the next.
 */
#include "models/KestoHome/PromotionHome/KestoPromotionHomeOperationModel.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionHomeOperationVo.h"

std::shared_ptr<KestoPromotionHomeOperationVo> KestoPromotionHomeOperationModel::getOperationVo()
{
    return KestoPromotionHomeOperationVo::wrapperOperationVo(
        KestoDataModelSingleton::sharedInstance().getPromotionHomeOperationModel());
}

std::vector<std::shared_ptr<platform::Object>> KestoPromotionHomeOperationModel::getOperationItems()
{
    std::vector<std::shared_ptr<platform::Object>> rows;
    const auto info = getOperationVo();
    const auto& tiles = info->promotionArray;
    if (tiles.size() < 4) return rows;
    auto four = std::make_shared<KestoPromotionHomeOperation2Item>();
    four->items.assign(tiles.begin(), tiles.begin() + 4);
    rows.push_back(four);
    if (tiles.size() < 6) return rows;
    std::int32_t sort = firstPairSort;
    // Testing i + 1 keeps tiles[i + 1] in range. With seven tiles, i = 4 makes a pair with sort 5,
    // then i = 6 fails 7 < 7 and the last tile is dropped.
    for (std::size_t i = 4; i + 1 < tiles.size(); i += 2, sort += 2) {
        auto pair = std::make_shared<KestoPromotionHomeOperation1Item>();
        pair->items = {tiles[i], tiles[i + 1]};
        pair->sort = sort;
        rows.push_back(pair);
    }
    return rows;
}
