/*
 * Loads a picture by address and shows it above a default one. The view's own layer holds the
 * default picture and a sublayer holds the loaded one. A new address goes through reload, which
 * takes a cached picture at once or starts QKDownloadImage; that decodes and stores off the main
 * thread, then answers on the main queue. loadGeneration_ tells a reply to the latest load from an
 * older one, and setImage compares addresses before it shows a downloaded picture.
 */
#include "framework/QKUI/ImageView/QKImageView.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <typeinfo>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageLayer.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "platform/foundation/Queues.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Render.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Transaction.h"

using namespace platform;

namespace {

bool startsWith(const std::string& text, std::string_view prefix)
{
    // A text shorter than the prefix compares unequal, so it needs no length check.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A picture's decoding begun as soon as its reply is whole, on the thread that took it,
// while the main loop may still be busy; the completion then takes it up from there.
struct EarlyDecode {
    std::mutex lock;
    std::shared_ptr<const Data> body; // set once decoding has begun
    bool decoded = false;
    ImagePtr image;
    std::function<void(ImagePtr)> then; // what the completion left to run once decoded
};

} // namespace

// Calls done with a picture and no response on success, with neither when the body is not a
// picture, and with the response alone on a transport error. Decoding may begin on arrival, before
// the completion runs; the lock in EarlyDecode settles which side finishes the work. After a
// decode, done is skipped if the owner is gone.
HttpRequestId QKDownloadImage(HttpRequest request, std::weak_ptr<const void> owner,
    std::function<void(ImagePtr, const HttpResponse*)> done)
{
    std::string address = request.url;
    request.owner = owner;
    auto early = std::make_shared<EarlyDecode>();
    request.onArrival = [early](const HttpResponse& response) {
        if (response.isTransportError()) return;
        // Copied into shared ownership, because the decoding runs after this callback has
        // returned.
        auto body = std::make_shared<const Data>(response.body);
        {
            std::lock_guard hold(early->lock);
            // Set before the decode is queued, so a completion that finds a body knows a decode
            // will follow.
            early->body = body;
        }
        DispatchQueue::global().async([early, body] {
            ImagePtr image = DataToImage(*body);
            std::function<void(ImagePtr)> then;
            {
                std::lock_guard hold(early->lock);
                early->decoded = true;
                early->image = image;
                // Taken under the same lock that sets decoded: either the completion left its work
                // here, or it will see decoded and run the work itself. It therefore runs once.
                then = std::move(early->then);
            }
            // Called after the lock is released, so that storing the picture does not hold up the
            // completion.
            if (then) then(std::move(image));
        });
    };
    return HttpClient::shared().start(
        std::move(request), [address, owner, done, early](const HttpResponse& response) {
            if (response.isTransportError()) {
                done(nullptr, &response);
                return;
            }
            // Whatever body arrives goes to the decoder: an error page is simply no picture.
            std::unique_lock hold(early->lock);
            const bool begun = early->body != nullptr;
            const auto body = begun ? early->body : std::make_shared<const Data>(response.body);
            // On the global queue, once decoded: stored, then shown on the main queue.
            auto stored = [address, owner, done, body](ImagePtr image) {
                if (image) {
                    if (auto cache = QKURLCache::sharedCache()) {
                        cache->storeImage(image, address);
                        // The file must be one the platform's own decoder reads: a WebP
                        // body is kept as PNG; PNG, JPEG and GIF bodies are kept as they
                        // came, which spares an encode per picture and keeps a GIF's frames.
                        if (imageFormatOfData(*body) == ImageFormat::WebP) {
                            if (auto png = encodePNG(*image)) cache->storeData(*png, address);
                        } else {
                            cache->storeData(*body, address);
                        }
                    }
                }
                // The owner is checked on the main queue, right before done, because it may go
                // away while the picture is being decoded and stored.
                dispatchMainAsync([owner, done, image] {
                    if (owner.expired()) return;
                    done(image, nullptr);
                });
            };
            // The early decode is still running, so it inherits the rest of the work and the body
            // is not decoded twice.
            if (begun && !early->decoded) {
                early->then = std::move(stored);
                return;
            }
            ImagePtr image = early->image;
            hold.unlock();
            // Even a finished picture goes through the global queue, because storing it may
            // involve a PNG encode. A null image from an early decode is final and is not tried
            // again.
            DispatchQueue::global().async([stored = std::move(stored), body, begun, image]() mutable {
                stored(begun ? image : DataToImage(*body));
            });
        });
}

std::shared_ptr<QKImageView> QKImageView::make(const Rect& frame)
{
    return platform::makeShared<QKImageView>(frame);
}

// The view's own backing layer is an image layer, chosen before the view makes its layer.
QKImageView::QKImageView(MakeKey key, const Rect& frame)
    : View((platform::detail::setNextBackingLayer([] { return platform::makeShared<QKImageLayer>(); }), key), frame)
{
    // Both pictures are layer contents and drawRect draws nothing: frames drawn again and
    // kept rows may trust the view.
    static const bool trusted
        = (platform::trustDrawingOf(typeid(QKImageView), [](const View&) { return std::uint64_t(0); }), true);
    (void)trusted;
    initContent();
}

QKImageView::~QKImageView()
{
    delegate_.reset();
    // Weak pointers to the view no longer lock at this point, so the completion gives up at its
    // first check.
    if (request_) HttpClient::shared().cancel(request_);
}

void QKImageView::initContent()
{
    autoresizesToImage_ = false;
    auto picture = Layer::make();
    picture->setFrame(bounds());
    // The sublayer lies above the own layer's contents, so a loaded picture covers the default
    // one.
    layer()->addSublayer(picture);
    layer2_ = picture;
}

void QKImageView::layoutSubviews()
{
    View::layoutSubviews();
    updateLayer();
    if (auto picture = layer2()) {
        Transaction::begin();
        // Without this the sublayer could animate to its new frame and trail behind the view.
        Transaction::setDisableActions(true);
        picture->setFrame(bounds());
        Transaction::commit();
    }
}

void QKImageView::setUrlPath(std::optional<std::string> urlPath)
{
    // The same address is skipped only once a picture is there; without one, setting it again
    // starts a new load. A null or empty address stops the load but leaves the picture in place.
    if (image_ && urlPath == urlPath_) return;
    stopLoading();
    urlPath_ = std::move(urlPath);
    if (urlPath_ && !urlPath_->empty()) reload();
}

void QKImageView::setUrlPath(std::optional<std::string> urlPath, std::optional<std::string> referrer)
{
    // Stored first, because setting the address may start the request that sends it.
    referrer_ = std::move(referrer);
    setUrlPath(std::move(urlPath));
}

void QKImageView::reload()
{
    stopLoading();
    if (!urlPath_) return;
    auto cache = QKURLCache::sharedCache();
    if (ImagePtr known = cache ? cache->imageForURL(*urlPath_) : nullptr) {
        // A cached picture appears without the fade that downloaded ones get.
        setImage(known, false);
        return;
    }
    downloadImage();
}

void QKImageView::downloadImage()
{
    // One request runs at a time, and bundle addresses never go to the network.
    if (request_ || !urlPath_ || urlPath_->empty() || startsWith(*urlPath_, "bundle://")) return;
    HttpRequest request;
    request.url = *urlPath_;
    request.timeoutSeconds = 30;
    if (referrer_) request.headers.set("Referer", *referrer_);
    if (auto d = delegate_.lock()) d->imageViewWillSendARequest(*this, request);
    // Copied before the request is moved away; it later serves to match the picture with the
    // view's address.
    std::string address = request.url;
    std::weak_ptr<QKImageView> weak = std::static_pointer_cast<QKImageView>(shared_from_this());
    // Setting an address that is not cached raises the counter three times: in setUrlPath's stop,
    // in reload's stop and here. From 0 the request carries 3, and any later stop makes it stale.
    unsigned generation = ++loadGeneration_;
    request_ = QKDownloadImage(
        std::move(request), weak, [weak, address, generation](ImagePtr image, const HttpResponse* error) {
            auto self = weak.lock();
            if (!self || (error && error->cancelled)) return;
            bool current = self->loadGeneration_ == generation;
            // For a stale reply, request_ may already belong to a newer load and must stay.
            if (current) self->request_ = {};
            if (image) {
                // Shown only while the address is still the view's; the delegate hears of
                // it either way.
                self->setImage(image, address);
                if (auto d = self->delegate_.lock()) d->imageViewDidLoadImage(*self, image);
            } else if (current) {
                // A null error means a body arrived but was not a picture; then only the delegate
                // is told. Failures of stale loads go unreported.
                if (error) self->imageViewDidFailLoadWithError(error);
                if (auto d = self->delegate_.lock()) d->imageViewDidFailLoadWithError(*self, error);
            }
        });
    imageViewDidStartLoad();
    if (auto d = delegate_.lock()) d->imageViewDidStartLoad(*this);
}

void QKImageView::stopLoading()
{
    // Raised even with no request open. Cancelling cannot call back a decode that has already
    // begun, but its failure will then count as stale.
    ++loadGeneration_;
    if (!request_) return;
    HttpClient::shared().cancel(request_);
    request_ = {};
}

void QKImageView::unsetImage()
{
    stopLoading();
    setImage(nullptr, false);
    // The address goes as well, so a picture arriving late finds nothing to match and is not
    // shown.
    urlPath_.reset();
    referrer_.reset();
}

void QKImageView::setImage(ImagePtr image, const std::string& imageURL)
{
    if (urlPath_ && *urlPath_ == imageURL) setImage(std::move(image), true);
}

void QKImageView::setImage(ImagePtr image, bool enableAnimation)
{
    // Setting the same picture again neither restarts the fade nor tells the delegate.
    if (image == image_) return;
    image_ = image;
    if (auto picture = layer2()) {
        Transaction::begin();
        // Suppresses only implicit animations; the fade added explicitly below still runs.
        Transaction::setDisableActions(true);
        picture->setFrame(bounds());
        picture->setContents(image);
        if (image && enableAnimation) {
            auto fade = BasicAnimation::make("opacity");
            fade->setFromValue(0.0);
            fade->setToValue(1.0);
            fade->setDuration(1.0);
            picture->addAnimation(fade, fadeInKey);
        }
        Transaction::commit();
    }
    if (autoresizesToImage_) {
        // Clearing the picture shrinks an autoresizing view to zero size.
        Size size = image ? image->size() : Size::zero();
        setFrame(Rect {frame().origin, size});
    }
    setNeedsDisplay();
    // The default picture used as the image is shown but not reported as a load.
    if (image && image == defaultImage_) return;
    if (!image) return;
    imageViewDidLoadImage(image);
    if (auto d = delegate_.lock()) d->imageViewDidLoadImage(*this, image);
}

void QKImageView::setDefaultImage(ImagePtr image)
{
    if (image == defaultImage_) return;
    defaultImage_ = std::move(image);
    Transaction::begin();
    Transaction::setDisableActions(true);
    updateLayer();
    Transaction::commit();
    // Clearing the default picture keeps the current frame.
    if (autoresizesToImage_ && defaultImage_) setFrame(Rect {frame().origin, defaultImage_->size()});
}

void QKImageView::updateLayer()
{
    // The view's own layer shows the default picture, following the content mode.
    if (auto own = std::dynamic_pointer_cast<QKImageLayer>(layer())) {
        // Linked on first use, because the constructor has no shared pointer to the view yet.
        if (own->override.expired())
            if (auto self = std::dynamic_pointer_cast<QKImageView>(weak_from_this().lock())) own->override = self;
        own->display();
    }
    // After display the contents already match; this covers a backing layer of another type or one
    // without its view.
    if (layer()->contents() != defaultImage_) {
        layer()->setContents(defaultImage_);
        layer()->setContentsGravity(contentMode());
    }
    setNeedsDisplay();
}

// Fills in only the missing sides of the frame. For a 640 by 480 picture, a 320 by 0 frame becomes
// 320 by 240, and a 0 by 100 frame becomes 133 by 100 after rounding down. A frame with both sides
// set stays as it is.
void QKImageView::resetFrameWithImage(const ImagePtr& image)
{
    if (!image) return;
    Size own = image->size();
    Rect f = frame();
    if (f.size.width == 0 && f.size.height == 0) {
        f.size = own;
    } else if (f.size.height == 0 && own.width > 0) {
        f.size.height = std::floor(f.size.width * own.height / own.width);
    } else if (f.size.width == 0 && own.height > 0) {
        f.size.width = std::floor(f.size.height * own.width / own.height);
    } else {
        return;
    }
    setFrame(f);
}

void QKImageView::drawContent(Canvas& canvas, const Rect& rect)
{
    // Follows the order of the layers: the loaded picture wins over the default one.
    const ImagePtr& shown = image_ ? image_ : defaultImage_;
    if (shown) canvas.drawImage(*shown, rect, contentMode());
}

void QKImageView::drawRect(Canvas&, const Rect&)
{
    // Both pictures are layer contents.
}
