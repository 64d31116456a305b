/*
 * Builds a row of tagged boxes and keeps exactly one index as the selection. A tap or
 * resetBoxSelected goes through select, which stores the index and restyles every box, so the
 * pictures follow currentSelected_. Each picture is read on a background queue and set on the main
 * one, so it appears a little after the selection changes.
 */
#include "models/KestoTag/Components/FilterList/KestoSingleBoxManage.h"

#include <algorithm>

#include "framework/Core/QKURLCache.h"
#include "platform/foundation/Queues.h"

std::shared_ptr<KestoSingleBoxManage> KestoSingleBoxManage::initWithSingleBoxTotalNumber(int count)
{
    auto group = std::make_shared<KestoSingleBoxManage>();
    // The group owns the boxes and the boxes own their handlers, so a strong pointer in the
    // handler would keep the group alive for ever.
    std::weak_ptr<KestoSingleBoxManage> weak = group;
    // A count of 0 or less still makes one box, so index 0, the fallback, exists.
    for (int i = 0; i < std::max(count, 1); ++i) {
        auto box = platform::makeShared<KestoSingleBox>(platform::ButtonType::Custom);
        box->setTag(i);
        box->setBackgroundImage(QKURLCache::sharedCache()->imageForURL("bundle://v6_singlebox@2x.png"),
            platform::ControlStateNormal);
        box->setClipsToBounds(true);
        box->setBackgroundColor(platform::Color::clear());
        box->addTarget(
            [weak, i](platform::Control&) {
                if (auto self = weak.lock()) self->select(i);
            },
            platform::ControlEventTouchUpInside, group.get());
        group->singleBoxArray_.push_back(box);
    }
    group->layoutBoxes();
    return group;
}

void KestoSingleBoxManage::select(int index)
{
    // Not range-checked here: the tap handler passes a box's own index, and resetBoxSelected
    // limits its argument first. With three boxes, 2 is kept and 3 becomes 0.
    currentSelected_ = index;
    layoutBoxes();
}

void KestoSingleBoxManage::resetBoxSelected(int index)
{
    select(index > 0 && index < static_cast<int>(singleBoxArray_.size()) ? index : 0);
}

void KestoSingleBoxManage::layoutBoxes()
{
    for (const auto& box : singleBoxArray_)
        style(box, box->tag() == currentSelected_);
}

void KestoSingleBoxManage::style(const std::shared_ptr<KestoSingleBox>& box, bool selected)
{
    const std::string url
        = selected ? "bundle://v6_singlebox_selected@2x.png" : "bundle://v6_singlebox@2x.png";
    std::weak_ptr<KestoSingleBox> weak = box;
    // The cache is taken here so the background read holds it, whatever happens meanwhile.
    auto cache = QKURLCache::sharedCache();
    platform::dispatchAsync(platform::DispatchQueue::global(), [weak, url, cache] {
        auto image = cache->imageForURL(url);
        // A picture that cannot be read leaves the present background in place.
        if (!image) return;
        platform::dispatchMainAsync([weak, image] {
            if (auto box = weak.lock()) box->setBackgroundImage(image, platform::ControlStateNormal);
        });
    });
}
