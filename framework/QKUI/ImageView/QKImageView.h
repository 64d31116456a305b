#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

class QKImageView;

// Told of a picture view's loads; every operation is optional.
class QKImageViewDelegate {
public:
    virtual ~QKImageViewDelegate() = default;
    virtual void imageViewDidStartLoad(QKImageView&) { }
    virtual void imageViewDidLoadImage(QKImageView&, const platform::ImagePtr&) { }
    // error is nullptr when the body was no picture.
    virtual void imageViewDidFailLoadWithError(QKImageView&, const platform::HttpResponse*) { }
    // Before the download starts: a screen may add headers of its own.
    virtual void imageViewWillSendARequest(QKImageView&, platform::HttpRequest&) { }
};

// A picture named by an address: the default picture at once, then the URL cache's, or
// else one downloaded, decoded on a background queue, stored in the cache and faded in.
// The view's own layer shows the default picture by the view's content mode; the loaded
// picture lies on `layer2` above it, stretched to the bounds.
// Main thread only; a result for an address no longer shown is stored, not shown.
class QKImageView : public platform::View {
public:
    // The key of a downloaded picture's fade-in on the picture's layer.
    static constexpr const char* fadeInKey = "BigFire";

    static std::shared_ptr<QKImageView> make(const platform::Rect& frame = {});
    explicit QKImageView(MakeKey key, const platform::Rect& frame = {});
    ~QKImageView() override;

    const std::optional<std::string>& urlPath() const { return urlPath_; }
    void setUrlPath(std::optional<std::string> urlPath);
    void setUrlPath(std::optional<std::string> urlPath, std::optional<std::string> referrer);
    const std::optional<std::string>& referrer() const { return referrer_; }
    void setReferrer(std::optional<std::string> referrer) { referrer_ = std::move(referrer); }

    const platform::ImagePtr& image() const { return image_; }
    const platform::ImagePtr& defaultImage() const { return defaultImage_; }
    void setDefaultImage(platform::ImagePtr image);
    bool autoresizesToImage() const { return autoresizesToImage_; }
    void setAutoresizesToImage(bool autoresizes) { autoresizesToImage_ = autoresizes; }
    // The download in progress; a false id when none.
    platform::HttpRequestId request() const { return request_; }
    bool isLoading() const { return bool(request_); }
    bool isLoaded() const { return image_ && image_ != defaultImage_; }

    std::weak_ptr<QKImageViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<QKImageViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // The picture layer, a sublayer of the view's layer.
    std::shared_ptr<platform::Layer> layer2() const { return layer2_.lock(); }

    void reload();
    void downloadImage();
    void stopLoading();
    void unsetImage();
    // Shown (with the fade) only while the address is still urlPath.
    void setImage(platform::ImagePtr image, const std::string& imageURL);
    void setImage(platform::ImagePtr image, bool enableAnimation);
    void updateLayer();
    void resetFrameWithImage(const platform::ImagePtr& image);
    // The picture, or the default one, by the content mode; for subclasses that draw.
    void drawContent(platform::Canvas& canvas, const platform::Rect& rect);

    void layoutSubviews() override;
    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;

protected:
    // Hooks for subclasses.
    virtual void imageViewDidStartLoad() { }
    virtual void imageViewDidLoadImage(const platform::ImagePtr&) { }
    virtual void imageViewDidFailLoadWithError(const platform::HttpResponse*) { }

private:
    void initContent();
    void requestFinished(const platform::HttpResponse& response, const std::string& address);

    std::optional<std::string> urlPath_;
    std::optional<std::string> referrer_;
    platform::ImagePtr image_;
    platform::ImagePtr defaultImage_;
    bool autoresizesToImage_ = false;
    platform::HttpRequestId request_;
    std::weak_ptr<QKImageViewDelegate> delegate_;
    std::weak_ptr<platform::Layer> layer2_;
    // Counts downloads, so that the answer of a stopped one leaves the next one alone.
    unsigned loadGeneration_ = 0;
};

// The download and decode both picture classes share: GET the address (with the headers
// given), decode the body off the main thread, store picture and PNG in the shared cache
// under the address, and answer on the main thread: the picture, or nullptr with the
// response (transport failure) or without (no picture). `owner` guards the answer.
platform::HttpRequestId QKDownloadImage(platform::HttpRequest request, std::weak_ptr<const void> owner,
    std::function<void(platform::ImagePtr, const platform::HttpResponse*)> done);
