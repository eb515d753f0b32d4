#pragma once

struct NET_CONFIG_INFO;

// The service ports of a network record against the device's own reserved ports and against each
// other: false, after showing the notice of the first conflict (texts of `context`), or true.
bool checkNetPortConflict(const NET_CONFIG_INFO &record, const char *context);
