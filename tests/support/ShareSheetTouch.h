#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Share/KestoShareButton.h"
#include "models/KestoCore/KestoCore/Share/KestoShareModel.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectCancelButtonCell.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectCell.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"
#include "platform/ui/TableView.h"
#include "tests/support/Touch.h"

// The share sheet touched as a person touches it (for the tests that link the core module).
namespace touch {

// A tap on the sheet's channel button that shares to the tag (KestoShareToChat, ...), where
// it is drawn.
inline testing::AssertionResult tapShareChannel(KestoShareSelectVCL& sheet, int tag)
{
    sheet.view()->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<KestoShareSelectCell>(
        sheet.tableView()->cellForRowAtIndexPath(platform::IndexPath {0, 1}));
    if (!row) return testing::AssertionFailure() << "the sheet shows no row of channels";
    for (const auto& button : row->buttons()) {
        auto item = std::dynamic_pointer_cast<KestoShareItem>(button->userData);
        if (item && item->tag == tag) return tap(*button);
    }
    return testing::AssertionFailure() << "the sheet draws no channel of tag " << tag;
}

// A tap on the sheet's 取消, where it is drawn.
inline testing::AssertionResult tapShareCancel(KestoShareSelectVCL& sheet)
{
    sheet.view()->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<KestoShareSelectCancelButtonCell>(
        sheet.tableView()->cellForRowAtIndexPath(platform::IndexPath {0, 2}));
    if (!row || !row->cancelButton()) return testing::AssertionFailure() << "the sheet shows no 取消";
    return tap(*row->cancelButton());
}

} // namespace touch
