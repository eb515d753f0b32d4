#include "AccountTexts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <algorithm>
#include <cstring>

#include "platform/tulmoclient/DeviceAccountRecords.h"
#include "widgets/FancyMessageBox.h"

namespace account {

namespace {

struct ResultText
{
    int code;
    const char *text;
};

const ResultText kResultTexts[] = {
    {-1, QT_TRANSLATE_NOOP("CUserManagerConfig", "Unknown Error!")},
    {Tulmo_Account_UserExists, QT_TRANSLATE_NOOP("CUserManagerConfig", "The User is Existing!")},
    {Tulmo_Account_GroupExists, QT_TRANSLATE_NOOP("CUserManagerConfig", "This Group is Existing!")},
    {Tulmo_Account_NoSuchUser, QT_TRANSLATE_NOOP("CUserManagerConfig", "The User is not Existing!")},
    {Tulmo_Account_WrongPassword, QT_TRANSLATE_NOOP("CUserManagerConfig", "The Password is Error!")},
    {Tulmo_Account_NoSuchGroup, QT_TRANSLATE_NOOP("CUserManagerConfig", "This Group is not existing!")},
    {Tulmo_Account_UserReserved, QT_TRANSLATE_NOOP("CUserManagerConfig", "The User is Reserved!")},
    {Tulmo_Account_GroupHasUsers, QT_TRANSLATE_NOOP("CUserManagerConfig", "It exists Users in this Group!")},
};

} // namespace

STR_RIGHT_LANGUAGE rightLanguage()
{
    STR_RIGHT_LANGUAGE table;
    for (const char *key : Tulmo_AccountRightKeys) {
        table.rightNames << QString::fromLatin1(key);
        table.rightTexts << QCoreApplication::translate("CUserManagerConfig", key);
    }
    return table;
}

QString rightDisplayText(const STR_RIGHT_LANGUAGE &table, const QString &right)
{
    const int at = table.rightNames.indexOf(right);
    return at >= 0 && at < table.rightTexts.size() ? table.rightTexts.at(at) : right;
}

QString resultText(const char *context, int result, std::initializer_list<int> handled, const char *success,
                   const char *failure)
{
    if (result > 0)
        return QCoreApplication::translate(context, success);
    if (std::find(handled.begin(), handled.end(), result) != handled.end()) {
        for (const ResultText &row : kResultTexts) {
            if (row.code == result)
                return QCoreApplication::translate(context, row.text);
        }
    }
    return QCoreApplication::translate(context, failure);
}

QString fieldText(const char *field, int width)
{
    return QString::fromLocal8Bit(field, int(strnlen(field, size_t(width))));
}

bool fitsField(const QString &text, int width)
{
    return text.toLocal8Bit().size() < width;
}

bool putField(char *field, int width, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    if (bytes.size() >= width)
        return false;
    std::memset(field, 0, size_t(width));
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
    return true;
}

void fillGroups(QComboBox *box, const _USER_MANAGE_INFO &list)
{
    box->clear();
    for (int g = 0; g < Tulmo_AccountEntries(list.groupCount, Tulmo_AccountMaxGroups); ++g) {
        const QString name = fieldText(list.groupList[g].groupName, Tulmo_AccountTextSize);
        box->addItem(name, name);
    }
    box->setCurrentIndex(0);
}

void showTooLong(const QString &fieldLabel)
{
    FancyMessageBox::showMessage(QCoreApplication::translate("CUserManagerConfig", "%1 is too long").arg(fieldLabel));
}

} // namespace account
