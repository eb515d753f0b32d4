#pragma once

class QLineEdit;
struct NET_CONFIG_INFO;

// The service ports of a network record against the device's own reserved ports and against each
// other: false, after showing the notice of the first conflict (texts of `context`), or true.
bool checkNetPortConflict(const NET_CONFIG_INFO &record, const char *context);

// A port box corrected as it changes: no number or 0 becomes 1, a number above 65535 becomes 65535.
void clampPortBox(QLineEdit *box);
