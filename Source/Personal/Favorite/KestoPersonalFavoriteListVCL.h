#pragma once

#include <functional>
#include <memory>

#include "framework/QKUI/ScrollPage/QKScrollPageController.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Storyboard.h"

// What the favourite deal and shop lists share: a page of the two-tab page or a screen of
// its own, loading its first page after the user's pending changes of its kind were sent,
// and taking rows out as favourites go elsewhere. Main thread.
class KestoPersonalFavoriteListVCL : public KestoDealListVCL, public QKScrollPageControllerDelegate {
public:
    static constexpr const char* storyboardName = "KestoPersonalFavorite";

    KestoPersonalFavoriteListVCL(MakeKey key, KestoFavoriteModel::Wait kind);
    ~KestoPersonalFavoriteListVCL() override;

    // The page index in the two-tab page.
    int index() const override { return index_; }
    void setIndex(int index) override { index_ = index; }
    void prepareForReuse() override { }

    // Loads when the model has no rows (the two-tab page hands each page its item so).
    void setObject(const std::shared_ptr<platform::Object>& object) override;
    void loadItems() override;
    platform::Rect getLoadingRect() override;

protected:
    // Registers the scene under its identifier: made by Screen::make, observing the change
    // notification from creation, so a change made while the list is still unseen counts.
    template <typename Screen>
    static void registerScene(
        const char* identifier, const char* notification, void (Screen::*handler)(const platform::Notification&))
    {
        platform::Storyboard::registerFactory(storyboardName, identifier, [notification, handler] {
            auto screen = Screen::make();
            std::weak_ptr<Screen> weak = screen;
            platform::NotificationCenter::defaultCenter().addObserver(
                screen, notification, nullptr, [weak, handler](const platform::Notification& n) {
                    if (auto self = weak.lock()) (self.get()->*handler)(n);
                });
            return screen;
        });
    }

    // The table (under the navigator bar of a screen of its own; a page of the two-tab page
    // has no bar), the list base's set-up, the model, no switch button, the pull-to-refresh
    // header and no status-bar strip.
    void setUpList(std::shared_ptr<QKModel> model);
    // Whether the list is a page of the two-tab page.
    bool isPage() const;
    // Fades out the table row of the first of the model's rows the test picks, once the
    // callback took it out of the model and the data source; the next page is asked 0.3 s
    // later when the end is in view, and an emptied list shows its tip.
    void removeRow(const std::function<bool(const std::shared_ptr<platform::Object>&)>& isRow,
        const std::function<void()>& removeFromModelAndSource, bool inUpdates);
    // Takes the first row the test picks out of the data source's items.
    void removeFromDataSource(const std::function<bool(const std::shared_ptr<platform::Object>&)>& isRow);

private:
    KestoFavoriteModel::Wait kind_;
    int index_ = 0;
};
