#pragma once

// The bare side's GET: one libcurl easy handle kept for every run, accepting compressed
// replies as the client does.

#include <curl/curl.h>

#include <cstddef>
#include <string>
#include <utility>

class BareGet {
public:
    explicit BareGet(const std::string& url)
        : easy_(curl_easy_init())
    {
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, append);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
        curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
    }
    ~BareGet() { curl_easy_cleanup(easy_); }
    BareGet(const BareGet&) = delete;
    BareGet& operator=(const BareGet&) = delete;

    // Fetches the reply again into body(); false when none came.
    bool perform()
    {
        body_.clear();
        return curl_easy_perform(easy_) == CURLE_OK;
    }
    const std::string& body() const { return body_; }

protected:
    CURL* handle() const { return easy_; }

private:
    static std::size_t append(char* data, std::size_t size, std::size_t count, void* out)
    {
        static_cast<std::string*>(out)->append(data, size * count);
        return size * count;
    }

    CURL* easy_;
    std::string body_;
};

// The bare side's POST: the same kept handle, sending the same form body each time.
class BarePost : public BareGet {
public:
    BarePost(const std::string& url, std::string body, const std::string& contentType)
        : BareGet(url)
        , sent_(std::move(body))
        , headers_(curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str()))
    {
        curl_easy_setopt(handle(), CURLOPT_POSTFIELDS, sent_.c_str());
        curl_easy_setopt(handle(), CURLOPT_POSTFIELDSIZE, long(sent_.size()));
        curl_easy_setopt(handle(), CURLOPT_HTTPHEADER, headers_);
    }
    ~BarePost() { curl_slist_free_all(headers_); }

private:
    std::string sent_;
    curl_slist* headers_;
};
