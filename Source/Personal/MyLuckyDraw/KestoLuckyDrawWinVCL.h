#pragma once

#include <cstdint>
#include <memory>

#include "Source/Personal/MyLuckyDraw/KestoMyLuckyDrawBaseVCL.h"
#include "Source/Personal/MyLuckyDraw/KestoMyLuckyDrawCells.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"

class KestoLotteryService;
class KestoMyLuckyDrawVo;
class KestoShareVo;

// One lucky draw's page: drawVo1 from the reply drives the rows, drawVo2 from the page's
// parameters the summary, the share link and the one-more-code request.
class KestoMyLuckyDrawWinModel : public KestoDealListModel {
public:
    KestoMyLuckyDrawWinModel();

    std::shared_ptr<KestoMyLuckyDrawVo> drawVo1;
    std::shared_ptr<KestoMyLuckyDrawVo> drawVo2;
    std::int32_t userStatus = 0;
    std::shared_ptr<KestoMyLuckyDrawVo> deal;
    std::shared_ptr<KestoShareVo> shareVo;
    std::shared_ptr<KestoLotteryService> lotteryService;

    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    void wrapperItems(const platform::Value& result);
    void wrapperLuckyDrawDetailItems(const platform::Value& items, const platform::Value& detail);
    // One more code after a share, with the receiver the server keeps. Nothing without a
    // logged-in user; a reply whose "lottery_status" is not 0 goes to the failure.
    void lotteryAction(Completion completion, Failure failure);
    void resetShareVoContent(int shareType);
};

// A lucky draw the user entered: codes, result, draw date, instructions, delivery,
// winners and the lottery's page; a share before the draw earns one more code.
// "KestoMyLuckyDraw@KestoLuckyDrawWinVCL". Main thread.
class KestoLuckyDrawWinVCL : public KestoMyLuckyDrawBaseVCL,
                             public KestoMyLuckyDrawButtonCellDelegate,
                             public KestoMyLuckyDrawShareCellDelegate {
public:
    static constexpr const char* storyboardName = "KestoMyLuckyDraw";
    static constexpr const char* identifier = "KestoLuckyDrawWinVCL";

    static std::shared_ptr<KestoLuckyDrawWinVCL> make();
    static void registerClass();
    explicit KestoLuckyDrawWinVCL(MakeKey key);

    std::shared_ptr<KestoMyLuckyDrawWinModel> winModel() const;
    const platform::Value& voDict() const { return voDict_; }
    const std::shared_ptr<KestoMyLuckyDrawVo>& drawVo() const { return drawVo_; }
    std::int32_t totalSeconds() const { return totalSeconds_; }

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void loadItems() override;
    void reloadTableData() override;
    void logOutSingleton();
    void goBackFromRootNavigator();
    void clickLotteryDetail(const std::string& showUrl) override;
    void clickShare() override;
    void shareFinished(bool success);
    void showFailTip(const std::string& text);
    void showSuccessTip(const std::string& text);
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;

private:
    platform::Value voDict_;
    std::shared_ptr<KestoMyLuckyDrawVo> drawVo_;
    std::int32_t totalSeconds_ = 0;
};
