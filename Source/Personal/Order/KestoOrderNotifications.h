#pragma once

// Posted by the order detail after a cancel, delete or confirm (user info: the service's
// reply, when it has entries).
inline constexpr const char* KestoOrderDetailStatusDidChangeNotification
    = "KestoOrderDetailStatusDidChangeNotification";
// Posted by the order detail with {"orderBvo": the record} after each load and when the
// pay time runs out.
inline constexpr const char* KestoOrderDetailOrderBvoDidChangeNotification
    = "KestoOrderDetailOrderBvoDidChangeNotification";
