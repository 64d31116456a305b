#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Web/KestoInteractionWapWebVCL.h"

// The page shown when the push-to-share reminder fires: an interaction screen on the
// deal detail address built from the configured address and the deal ("0" without one).
// It tells the page whether the deal is a favourite; removing and sharing end here.
// "KestoPushToShare@KestoPushToShareWebVCL".
class KestoPushToShareWebVCL : public KestoInteractionWapWebVCL {
public:
    static constexpr const char* storyboardName = "KestoPushToShare";

    using KestoInteractionWapWebVCL::KestoInteractionWapWebVCL;
    static std::shared_ptr<KestoPushToShareWebVCL> make();
    static void registerStoryboard();

    // "deal" (a deal record or its JSON object), "pageFrom", "cId", "sortId" and "url".
    void setParameters(const platform::Value& params) override;
    void viewDidLoad() override;

    std::optional<bool> isAddedToFavorite() const override;
    void deleteFavorite() override { }
    void handleShare(const platform::Value&) { }

    // Every parameter the screen was given, merged.
    const platform::Value& dealDic() const { return dealDic_; }
    // The deal's id; 0 without a deal.
    std::int32_t dealId() const { return dealId_; }
    int dealDetailFrom() const { return dealDetailFrom_; }
    const std::optional<std::string>& categoryId() const { return categoryId_; }
    const std::optional<std::string>& sortId() const { return sortId_; }

private:
    platform::Value dealDic_ = platform::Value::dictionary({});
    std::int32_t dealId_ = 0;
    int dealDetailFrom_ = 0;
    std::optional<std::string> categoryId_, sortId_;
};
