#pragma once
// Rules that the device dialogs and the in-place rename share for names typed by the operator.
#include <QString>

namespace tarvik::devices {

// Text fields of the device and group records hold 63 bytes and the terminating zero.
constexpr int TextFieldBytes = 64;

// The characters a device name may not hold, in the order the notice lists them.
extern const char ForbiddenNameCharacters[];

bool hasForbiddenNameCharacter(const QString &name);
// "Device name can't contains ?\/*"<>|'" (translated).
QString forbiddenNameNotice();
// True when the local 8-bit form has fewer than TextFieldBytes bytes.
bool fitsTextField(const QString &text);
// "%1 %2 %3": the field's name, "Maximum character limit is" and the limit (both texts translated by the caller).
QString textLimitNotice(const QString &fieldName, const QString &limitText);

// The maker's own devices (0) and the three vendors the search reports (8, 9, 10), which the
// device lists treat alike: codes, address changes, status and the login-type choice.
bool isOwnVendor(int vendor);

} // namespace tarvik::devices
