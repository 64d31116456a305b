#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class QKImageView;

// A row's background: its colour, and a line along the bottom unless switched off.
class QKVFilterListTableBackgroundView : public platform::View {
public:
    static std::shared_ptr<QKVFilterListTableBackgroundView> make(const platform::Rect& frame = {});
    explicit QKVFilterListTableBackgroundView(MakeKey key, const platform::Rect& frame = {});

    bool needDrawLine() const { return needDrawLine_; }
    void setNeedDrawLine(bool draw) { needDrawLine_ = draw; }

    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;

private:
    bool needDrawLine_ = true;
};

// A selected row's background: a picture, or the red pill of the sort list.
class QKVFilterListSelectedBgView : public platform::View {
public:
    static std::shared_ptr<QKVFilterListSelectedBgView> make(const platform::Rect& frame = {});
    explicit QKVFilterListSelectedBgView(MakeKey key, const platform::Rect& frame = {});

    const std::shared_ptr<QKImageView>& imageView() const { return imageView_; }
    void resetImage(const std::string& url);
    // The red pill, 150 by 29.5 points in the middle.
    void customBgBarSort();

    void layoutSubviews() override;

private:
    std::shared_ptr<QKImageView> imageView_;
    bool pill_ = false;
};

// The selected background of the fold-out sub-category rows: an even light grey.
class KestoFilterListSubCatSelBgView : public platform::View {
public:
    static std::shared_ptr<KestoFilterListSubCatSelBgView> make(const platform::Rect& frame = {});
    explicit KestoFilterListSubCatSelBgView(MakeKey key, const platform::Rect& frame = {});

    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ImageView> imageView_;
};
