// The update check compares the client's version with the update description that the global
// settings name ("Update/Url"); the description's format is in UpdateDescription.h.
#include "TulmoClient.h"

#include "AppFolder.h"
#include "../../tools/update/UpdateDescription.h"
#include "TestSwitches.h"

#include <QBuffer>
#include <QDebug>

#include <cstring>

namespace {

// Writes text zero-terminated into a fixed field; false when it does not fit whole.
bool putText(char *field, std::size_t size, const QByteArray &text)
{
    if (text.size() >= int(size))
        return false;
    std::memset(field, 0, size);
    std::memcpy(field, text.constData(), std::size_t(text.size()));
    return true;
}

// Notes may be cut, but only between characters.
QByteArray fitNotes(QByteArray text, int room)
{
    if (text.size() <= room)
        return text;
    int cut = room;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.truncate(cut);
    return text;
}

} // namespace

int Tulmo_Client_CheckAppUpdate(tagTulmo_AppUpdateInfo *info)
{
    TULMO_ENTRY_GUARD();
    using namespace tarvik::update;
    if (!info)
        return Tulmo_Err_InvalidParam;
    const QString sent = QString::fromLatin1(info->version, int(strnlen(info->version, sizeof info->version)));
    const QString at = descriptionLocation(tarvik::appFolder());
    if (at.isEmpty())
        return Tulmo_Err_Unknown; // no update service configured: nothing newer known

    QBuffer text;
    text.open(QIODevice::WriteOnly);
    QString error;
    if (!fetch(at, text, kDescriptionLimit, &error, 5000)) {
        qWarning().noquote() << "update check:" << error;
        return Tulmo_Err_ConnectServer;
    }
    Description d;
    if (!parseDescription(text.data(), &d, &error) || !packageAllowed(d.package, at, &error)) {
        qWarning().noquote() << "update check: description" << at << "refused:" << error;
        return Tulmo_Err_InvalidParam;
    }
    tagTulmo_AppUpdateInfo answer;
    std::memset(&answer, 0, sizeof answer);
    if (!putText(answer.version, sizeof answer.version, d.version.toLocal8Bit())
        || !putText(answer.url, sizeof answer.url, d.package.toLocal8Bit())) {
        qWarning().noquote() << "update check: version or package location too long in" << at;
        return Tulmo_Err_TextTooLong;
    }
    putText(answer.notes, sizeof answer.notes, fitNotes(d.notes.toLocal8Bit(), int(sizeof answer.notes) - 1));
    *info = answer;
    return compareVersions(d.version, sent) > 0 ? 1 : Tulmo_Err_Unknown;
}
