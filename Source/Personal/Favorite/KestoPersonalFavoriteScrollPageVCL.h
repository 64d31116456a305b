#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Components/ScrollPage/KestoScrollPageTopBarCell.h"
#include "models/KestoCore/KestoCore/Common/Components/ScrollPage/KestoScrollPageVCL.h"

// One tab of the favourites page: 1 goods, 2 shops.
class KestoPersonalFavoriteScrollPageTopBarItem : public QKScrollPageTopBarItem {
public:
    std::int32_t itemTag = 0;
};

// A tab title: half the screen's width, so the two titles split the bar.
class KestoPersonalFavoriteScrollPageTopBarCell : public KestoScrollPageTopBarCell {
public:
    using KestoScrollPageTopBarCell::KestoScrollPageTopBarCell;
    static double pageTopBar(QKScrollPageTopBar& bar, const std::shared_ptr<platform::Object>& object);
};

// The favourites in two tabs, "商品" (the deals list) and "店铺" (the shops list). Opened as
// "KestoPersonalFavorite@KestoPersonalFavoriteScrollPageVCL". The application's background
// step knows it by its class name. Main thread.
class KestoPersonalFavoriteScrollPageVCL : public KestoScrollPageVCL {
public:
    static constexpr const char* storyboardName = "KestoPersonalFavorite";
    static constexpr const char* identifier = "KestoPersonalFavoriteScrollPageVCL";

    static std::shared_ptr<KestoPersonalFavoriteScrollPageVCL> make();
    using KestoScrollPageVCL::KestoScrollPageVCL;
    static void registerClass();

    void viewDidLoad() override;
    QKScrollPageTopBarCellClass cellClassForObject(
        platform::TableView& tableView, const std::shared_ptr<platform::Object>& object) override;
    std::optional<std::string> getIdentifierByIndex(unsigned index) override;
    QKScrollPage pageForRowAtIndex(unsigned index) override;
    void didShowPage(const QKScrollPage& page) override;
};
