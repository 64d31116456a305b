#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "models/KestoCore/KestoCore/H5Command/KestoH5ShareCommand.h"
#include "models/KestoCore/KestoCore/Web/KestoInteractionWapWebVCL.h"

class KestoDealDetailWebModel;

// The service's own goods page (deals of source type 1): a bridge page whose favourite
// and share buttons are page commands answered by this screen. No native favourite or
// share buttons, no link ruling and no page scripts. Main thread.
class KestoDealDetailOurWebVCL : public KestoInteractionWapWebVCL, public KestoH5ShareHandler {
public:
    explicit KestoDealDetailOurWebVCL(MakeKey key);
    ~KestoDealDetailOurWebVCL() override;
    static std::shared_ptr<KestoDealDetailOurWebVCL> make();

    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void addFavorite() override;
    void deleteFavorite() override;
    std::optional<bool> isAddedToFavorite() const override;
    void loginNotify();
    // The share sheet of share type 1, for a page that gives no share data.
    void handleShare() override;

    std::shared_ptr<KestoDealDetailWebModel> detailModel() const;
    const platform::DictionaryPtr& dealDic() const { return dealDic_; }
    const std::function<void()>& favoriteSelector() const { return favoriteSelector_; }

protected:
    void resetBottomButtonImage() override { }

private:
    // Answers the page's waiting favourite call, when there is one.
    void answerFavorite(bool done);

    std::shared_ptr<const int> observerKey_ = std::make_shared<int>(0);
    platform::DictionaryPtr dealDic_;
    std::function<void()> favoriteSelector_;
};
