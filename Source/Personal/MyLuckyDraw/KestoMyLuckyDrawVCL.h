#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Source/Personal/MyLuckyDraw/KestoMyLuckyDrawBaseVCL.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"

class KestoHomeOperationVo;

// My lucky draws, page by page: one row per lottery entered, then the load-more row
// while more pages exist.
class KestoMyLuckyDrawModel : public KestoDealListModel {
public:
    // "user_status" of the last reply's "meta"; -1: the server no longer accepts the login.
    std::int32_t userStatus = 0;

    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    void wrapperItems(const platform::Value& result);
    void wrapperLuckyDrawItems(const platform::Value& draws);
};

// The lotteries the user entered, with their state badges; a row opens its lucky-draw
// page, the empty list's button a lottery. "KestoMyLuckyDraw@KestoMyLuckyDrawVCL". A login
// the server refuses ends on the device and the screen closes. Main thread.
class KestoMyLuckyDrawVCL : public KestoMyLuckyDrawBaseVCL {
public:
    static constexpr const char* storyboardName = "KestoMyLuckyDraw";
    static constexpr const char* identifier = "KestoMyLuckyDrawVCL";

    static std::shared_ptr<KestoMyLuckyDrawVCL> make();
    static void registerClass();
    explicit KestoMyLuckyDrawVCL(MakeKey key);

    std::shared_ptr<KestoMyLuckyDrawModel> drawModel() const;
    void viewDidLoad() override;
    void loadItems() override;
    void reloadTableData() override;
    void resetLoadState() override;
    void refreshItems();
    void logOutSingleton();
    // The stored home operation slots.
    static std::vector<std::shared_ptr<KestoHomeOperationVo>> getOperationVoArray();
    void didClickButton(platform::View& tipView, platform::View& sender) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
};
