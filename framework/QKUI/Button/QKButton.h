#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Button.h"

class QKButton;

// Told of a picture button's loads; every operation is optional.
class QKButtonDelegate {
public:
    virtual ~QKButtonDelegate() = default;
    virtual void qkButtonImageDidStartLoad(QKButton&) { }
    // error is nullptr when the body was no picture.
    virtual void qkButtonDidFailLoadWithError(QKButton&, const platform::HttpResponse*) { }
    virtual void qkButtonWillSendARequest(QKButton&, platform::HttpRequest&) { }
};

// A button whose pictures, one per control state, are named by addresses: known ones
// are set at once, others downloaded (one address at a time) like the picture view's and
// set for every state that asked for that address. Main thread only.
class QKButton : public platform::Button {
public:
    static std::shared_ptr<QKButton> make(const platform::Rect& frame = {});
    explicit QKButton(MakeKey key, const platform::Rect& frame = {});
    ~QKButton() override;

    // Control state -> the address it waits for; entries are never removed.
    const std::map<unsigned, std::string>& stateUrlDict() const { return stateUrlDict_; }
    void setImage2(const std::string& url, unsigned state);
    const std::optional<std::string>& urlPath() const { return urlPath_; }
    void setUrlPath(std::optional<std::string> urlPath);
    const platform::ImagePtr& image() const { return image_; }
    platform::HttpRequestId request() const { return request_; }
    bool isLoading() const { return bool(request_); }
    bool isLoaded() const { return bool(image_); }
    std::weak_ptr<QKButtonDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<QKButtonDelegate> delegate) { delegate_ = std::move(delegate); }
    const platform::Value& userData() const { return userData_; }
    void setUserData(platform::Value data) { userData_ = std::move(data); }

    void reload();
    void downloadImage();
    void stopLoading();
    void unsetImage();
    // The picture for every state waiting for the address.
    void setImage(const platform::ImagePtr& image, const std::string& url);

protected:
    virtual void imageViewDidStartLoad() { }
    virtual void imageViewDidLoadImage(const platform::ImagePtr&) { }
    virtual void imageViewDidFailLoadWithError(const platform::HttpResponse*) { }

private:
    std::map<unsigned, std::string> stateUrlDict_;
    std::optional<std::string> urlPath_;
    platform::ImagePtr image_;
    platform::HttpRequestId request_;
    unsigned loadGeneration_ = 0;
    std::weak_ptr<QKButtonDelegate> delegate_;
    platform::Value userData_;
};
