/*
 * Connects picture addresses to button states. setImage2 uses a cached picture at once; otherwise
 * it records the state's address and hands it to setUrlPath, which leads through reload to
 * downloadImage. The finished download comes back to setImage, which serves every state recorded
 * for that address. A load counter, raised by each start and stop, tells the current load from
 * older ones.
 */
#include "framework/QKUI/Button/QKButton.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"

using namespace platform;

std::shared_ptr<QKButton> QKButton::make(const Rect& frame)
{
    return platform::makeShared<QKButton>(frame);
}

QKButton::QKButton(MakeKey key, const Rect& frame)
    : Button(key, ButtonType::Custom, frame)
{
}

QKButton::~QKButton()
{
    delegate_.reset();
    if (request_) HttpClient::shared().cancel(request_);
}

void QKButton::setImage2(const std::string& url, unsigned state)
{
    auto cache = QKURLCache::sharedCache();
    // A picture set at once is not entered in stateUrlDict_, which holds only addresses that
    // missed the cache.
    if (ImagePtr known = cache ? cache->imageForURL(url) : nullptr) {
        Button::setImage(known, state);
        return;
    }
    setUrlPath(url);
    stateUrlDict_[state] = url;
}

void QKButton::setUrlPath(std::optional<std::string> urlPath)
{
    if (urlPath_ && urlPath == urlPath_) {
        // The picture on its way serves every state waiting for this address.
        if (request_) return;
        if (image_) {
            auto cache = QKURLCache::sharedCache();
            if (ImagePtr known = cache ? cache->imageForURL(*urlPath_) : nullptr) setImage(known, *urlPath_);
            return;
        }
    }
    stopLoading();
    urlPath_ = std::move(urlPath);
    if (urlPath_ && !urlPath_->empty())
        reload();
    else
        image_.reset();
}

void QKButton::reload()
{
    stopLoading();
    if (!urlPath_) return;
    auto cache = QKURLCache::sharedCache();
    if (ImagePtr known = cache ? cache->imageForURL(*urlPath_) : nullptr) {
        image_ = known;
        setImage(known, *urlPath_);
        return;
    }
    downloadImage();
}

void QKButton::downloadImage()
{
    // Bundle addresses are never downloaded; they can only come from the cache.
    if (request_ || !urlPath_ || urlPath_->empty() || urlPath_->starts_with("bundle://")) return;
    HttpRequest request;
    request.url = *urlPath_;
    request.timeoutSeconds = 30;
    if (auto d = delegate_.lock()) d->qkButtonWillSendARequest(*this, request);
    std::string address = request.url;
    // The callback holds the button weakly, so a pending download does not keep it alive.
    std::weak_ptr<QKButton> weak = std::static_pointer_cast<QKButton>(shared_from_this());
    unsigned generation = ++loadGeneration_;
    request_ = QKDownloadImage(
        std::move(request), weak, [weak, address, generation](ImagePtr image, const HttpResponse* error) {
            auto self = weak.lock();
            if (!self || (error && error->cancelled)) return;
            // An older load may still deliver its picture to the states recorded for its address,
            // but only the current one may clear request_ or report a failure.
            bool current = self->loadGeneration_ == generation;
            if (current) self->request_ = {};
            if (image) {
                self->image_ = image;
                self->imageViewDidLoadImage(image);
                self->setImage(image, address);
            } else if (current) {
                if (error) self->imageViewDidFailLoadWithError(error);
                if (auto d = self->delegate_.lock()) d->qkButtonDidFailLoadWithError(*self, error);
            }
        });
    imageViewDidStartLoad();
    if (auto d = delegate_.lock()) d->qkButtonImageDidStartLoad(*this);
}

void QKButton::setImage(const ImagePtr& image, const std::string& url)
{
    for (const auto& [state, address] : stateUrlDict_)
        if (address == url) Button::setImage(image, state);
}

void QKButton::stopLoading()
{
    // Raised even with no request running, so that a callback still to come no longer counts as
    // current.
    ++loadGeneration_;
    if (!request_) return;
    HttpClient::shared().cancel(request_);
    request_ = {};
}

// The address, the recorded states and the pictures already set on the button all stay.
void QKButton::unsetImage()
{
    stopLoading();
    image_.reset();
}
