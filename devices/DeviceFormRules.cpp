#include "DeviceFormRules.h"

#include <QCoreApplication>

namespace tarvik::devices {

const char ForbiddenNameCharacters[] = "?\\/*\"<>|'";

bool hasForbiddenNameCharacter(const QString &name)
{
    for (const char *c = ForbiddenNameCharacters; *c; ++c) {
        if (name.contains(QLatin1Char(*c)))
            return true;
    }
    return false;
}

QString forbiddenNameNotice()
{
    return QCoreApplication::translate("CDeviceEditDlg", "Device name can't contains") + QLatin1Char(' ')
        + QLatin1String(ForbiddenNameCharacters);
}

bool fitsTextField(const QString &text)
{
    return text.toLocal8Bit().size() < TextFieldBytes;
}

QString textLimitNotice(const QString &fieldName, const QString &limitText)
{
    return QStringLiteral("%1 %2 %3").arg(fieldName, limitText).arg(TextFieldBytes);
}

bool isOwnVendor(int vendor)
{
    return vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10;
}

} // namespace tarvik::devices
