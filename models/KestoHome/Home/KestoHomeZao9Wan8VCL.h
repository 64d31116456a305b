#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

class KestoHomeZao9Wan8Model;

// The strip that slides down under the home top bar to announce the current sale window:
// in over 0.3 s, 2.7 s on screen, out over 0.5 s. Lives in a 25-point band of its host
// and takes no touches. Main thread.
class KestoHomeZao9Wan8VCL : public KestoVCL {
public:
    static constexpr const char* storyboardName = "KestoHome";
    static constexpr const char* storyboardIdentifier = "KestoHomeZao9Wan8VCL";
    static constexpr double bandHeight = 25;
    static void registerClass();

    explicit KestoHomeZao9Wan8VCL(MakeKey key);

    std::shared_ptr<platform::View> zao9View() const { return zao9View_.lock(); }
    std::shared_ptr<platform::View> zao9BGView() const { return zao9BGView_.lock(); }
    std::shared_ptr<platform::ImageView> zaoBGImageView() const { return zaoBGImageView_.lock(); }
    std::shared_ptr<platform::Label> zao9Label1() const { return zao9Label1_.lock(); }
    std::shared_ptr<platform::Label> zao9Label2() const { return zao9Label2_.lock(); }
    const std::shared_ptr<KestoHomeZao9Wan8Model>& zao9Wan8Model() const { return zao9Wan8Model_; }

    // Loads the window and shows the strip when it is due.
    void getZaoJiuWanBa();
    void displayZao9View();
    void closeZao9View();
    void resetContentView();

    void loadView() override;
    void viewDidLoad() override;

private:
    std::weak_ptr<platform::View> zao9View_;
    std::weak_ptr<platform::View> zao9BGView_;
    std::weak_ptr<platform::ImageView> zaoBGImageView_;
    std::weak_ptr<platform::Label> zao9Label1_;
    std::weak_ptr<platform::Label> zao9Label2_;
    std::shared_ptr<KestoHomeZao9Wan8Model> zao9Wan8Model_;
};
