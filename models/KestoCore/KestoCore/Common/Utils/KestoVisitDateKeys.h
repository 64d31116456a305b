#pragma once

// User-defaults keys of the days the usage logger notes a visit; the list headers read them.
inline constexpr const char* UserDefaultKeyUGCSingletonNoteVisitQuillaDate
    = "UserDefaultKeyUGCSingletonNoteVisitQuillaDate";
inline constexpr const char* UserDefaultKeyUGCSingletonNoteVisitSaunterDate
    = "UserDefaultKeyUGCSingletonNoteVisitSaunterDate";
