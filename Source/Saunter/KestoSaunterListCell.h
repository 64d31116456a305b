#pragma once

#include "models/KestoTopic/Views/KestoTopicSaunterListCell.h"

// The cell of a strolling page: the strolling waterfall cell as the topic page has it.
class KestoSaunterListCell : public KestoTopicSaunterListCell {
public:
    using KestoTopicSaunterListCell::KestoTopicSaunterListCell;
};
