#pragma once

// A usage event without parameters. Kept apart: the usage logger's header and the deal
// service's both name one defaults key, so no file includes the two.
void KestoTagLogEvent(const char* code);
