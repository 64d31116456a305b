#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One row of a row-per-photo editor: its index and {"content": the row's text,
// "chosenImage": its picture}.
class KestoPublishPostsItem : public platform::Object {
public:
    KestoPublishPostsItem() = default;

    int index = 0;
    platform::DictionaryPtr dic = platform::makeDictionary();
};
