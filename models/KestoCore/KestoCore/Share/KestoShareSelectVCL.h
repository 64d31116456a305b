#pragma once

#include <functional>
#include <memory>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"

class KestoShareModel;
class KestoShareSocialBVO;
class QKShareVo;

// The share sheet: a panel sliding up from the bottom over a dimmed backdrop, laid over
// its opener as a child screen, with the channels its configuration allows and a cancel
// button. A tap asks the opener for the record (preSendBlock), sends it through the share
// content manager and reports the send to finishBlock; cancel only hides the panel.
// Made from storyboard "KestoShare" ("KestoShareSelectVCL"). Main thread.
class KestoShareSelectVCL : public KestoTableVCL {
public:
    using PreSendBlock = std::function<std::shared_ptr<QKShareVo>(int tag, KestoShareSelectVCL& sheet)>;
    using FinishBlock = std::function<void(int tag, KestoShareSelectVCL& sheet, bool success)>;

    static constexpr const char* storyboardName = "KestoShare";
    static constexpr const char* storyboardIdentifier = "KestoShareSelectVCL";
    static constexpr double panelHeight = 175;
    static void registerClass();

    explicit KestoShareSelectVCL(MakeKey key);
    ~KestoShareSelectVCL() override;

    // "shareSocialBVO", and "showTip" when present.
    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        platform::IndexPath indexPath) override;

    void show();
    void disSelf(bool show, double duration);
    void dismissView();
    void cancelHandler();
    void handleShare(int tag);
    void showSendCompletionTip(const platform::Value& result);
    void finishCallback(bool success);

    const std::shared_ptr<KestoShareModel>& shareModel() const { return shareModel_; }
    const std::shared_ptr<platform::View>& backgroundView() const { return backgroundView_; }
    void setPreSendBlock(PreSendBlock block) { preSendBlock_ = std::move(block); }
    void setFinishBlock(FinishBlock block) { finishBlock_ = std::move(block); }
    int selectedShareToTag() const { return selectedShareToTag_; }

private:
    std::shared_ptr<KestoShareModel> shareModel_;
    std::shared_ptr<platform::View> backgroundView_;
    PreSendBlock preSendBlock_;
    FinishBlock finishBlock_;
    int selectedShareToTag_ = 0;
};
