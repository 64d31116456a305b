#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/QKUI/Table/QKTableItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"

// A row item that holds one deal, archived as its one entry "dealVo". Item names itself
// in codingClassName() and is registered for decoding once per process.
template <typename Item> class KestoDealItem : public QKTableItem {
public:
    std::shared_ptr<KestoDealVo> dealVo;

    // True once the item's class can be decoded; an archive that holds items calls it first.
    static bool registerCoding() { return registered; }

    static std::shared_ptr<Item> itemWithDeal(std::shared_ptr<KestoDealVo> deal)
    {
        (void)registered;
        auto item = std::make_shared<Item>();
        item->dealVo = std::move(deal);
        return item;
    }

    std::string className() const override { return Item::codingClassName(); }
    std::vector<std::string> superclassNames() const override { return {QKTableItem::codingClassName()}; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override
    {
        coder.encodeObject(dealVo ? platform::Value(dealVo) : platform::Value(), "dealVo");
    }
    static std::shared_ptr<Item> initWithCoder(platform::KeyedUnarchiver& coder)
    {
        return itemWithDeal(coder.decodeObjectOfClass<KestoDealVo>("dealVo"));
    }

private:
    static inline const bool registered = [] {
        platform::KeyedUnarchiver::registerCodingClass<Item>(Item::codingClassName());
        return true;
    }();
};
