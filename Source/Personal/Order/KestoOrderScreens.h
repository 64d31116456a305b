#pragma once

// The exchange-order list ("KestoOrderList@KestoOrderListVCL") and the order detail
// (storyboard "KestoOrderDetailVCL", its navigation controller first).
void KestoRegisterOrderScreens();
