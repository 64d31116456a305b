#pragma once

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItem.h"

// A grid row of the topics that use the strolling id request: the topic grid row shows it.
class KestoTopicDealListGridItem : public KestoDealListGridItem { };
