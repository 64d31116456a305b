#pragma once

#include "platform/foundation/Object.h"

// A row of a list of posts.
class KestoPostsListItem : public platform::Object {
public:
    KestoPostsListItem() = default;
};
