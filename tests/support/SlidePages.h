/*
 * Lets a test check which pages a sideways-paging screen creates, fills, reuses, shows and hides.
 * SlideScreen installs a page factory when its view loads; the factory keeps each page in made,
 * and the show and hide callbacks note page indices in the order they come. The test then reads
 * those lists and the counters on the pages, with slideItems giving it objects to feed in.
 */
#pragma once

#include <memory>
#include <vector>

#include "framework/QKUI/HScroll/QKHorizontalSlide.h"
#include "platform/foundation/Value.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

// A page of the sideways-paging screens that counts what it is told.
struct SlidePage : platform::ViewController, QKHorizontalSlidePage {
    using ViewController::ViewController;
    // Stays -1 until setIndex is called, so a page that was never placed can be told from page 0.
    int index_ = -1;
    std::shared_ptr<platform::Object> object;
    std::weak_ptr<platform::ViewController> parent;
    platform::Value params;
    int filled = 0, loads = 0, reuses = 0, disappeared = 0;

    void initWithParams(const platform::Value& p) { params = p; }
    int index() const override { return index_; }
    void setIndex(int index) override { index_ = index; }
    void setObject(const std::shared_ptr<platform::Object>& o) override
    {
        object = o;
        // Counts each call, also one that passes null or the same object again.
        ++filled;
    }
    void setHParentController(const std::shared_ptr<platform::ViewController>& p) override { parent = p; }
    void loadData() override { ++loads; }
    void prepareForReuse() override { ++reuses; }
    void viewDidDisappear(bool animated) override
    {
        ViewController::viewDidDisappear(animated);
        ++disappeared;
    }
    bool answersGetObject() const override { return true; }
    std::shared_ptr<platform::Object> getObject() const override { return object; }
};

// A screen of slide pages that keeps every page it made and every page it was shown.
template <class Screen> struct SlideScreen : Screen {
    using Screen::Screen;
    std::vector<std::shared_ptr<SlidePage>> made;
    std::vector<int> shown;
    std::vector<int> hidden;
    void viewDidLoad() override
    {
        Screen::viewDidLoad();
        // The factory captures this, so it must not be called after the screen has gone. A page is
        // added to made before it is returned, and that shared pointer keeps it readable after the
        // screen drops it.
        this->setInstanceClass([this](const platform::Value& params) -> QKHorizontalSlidePagePtr {
            auto page = platform::makeShared<SlidePage>();
            if (!params.isNil()) page->initWithParams(params);
            made.push_back(page);
            return page;
        });
    }
    void didShowPage(const QKHorizontalSlidePagePtr& page) override
    {
        // The unchecked cast holds only because the factory above makes SlidePage objects; a
        // screen given another factory would break it here, in didHidePage and in pageAt.
        shown.push_back(std::static_pointer_cast<SlidePage>(page)->index());
    }
    void didHidePage(const QKHorizontalSlidePagePtr& page) override
    {
        hidden.push_back(std::static_pointer_cast<SlidePage>(page)->index());
    }
    std::shared_ptr<SlidePage> pageAt(int index) const
    {
        // A null page stays null through the cast, so a test can check for no page at the index.
        return std::static_pointer_cast<SlidePage>(this->getDisplayingPageForIndex(unsigned(index)));
    }
};

struct SlideItem : platform::Object { };

inline std::vector<std::shared_ptr<platform::Object>> slideItems(int count)
{
    std::vector<std::shared_ptr<platform::Object>> out;
    for (int i = 0; i < count; ++i)
        out.push_back(std::make_shared<SlideItem>());
    return out;
}
