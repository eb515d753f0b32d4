/*
 * Moves TinyXML documents between files and memory. readXmlDocument loads the whole file and hands
 * its bytes to parseXmlDocument, while writeXmlDocument prints, parses its own print as a test and
 * only then touches the disk. Each function returns false on failure and fills *error only when
 * the caller passed one.
 */
#include "XmlDocumentFile.h"

#include <QFile>
#include <QSaveFile>
#include <tinyxml.h>

#include "platform/common/SaveFileWrite.h"
#include "platform/common/XmlParse.h"

bool readXmlDocument(const QString &path, TiXmlDocument *document, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return parseXmlDocument(file.readAll(), document, TIXML_DEFAULT_ENCODING, error);
}

bool parseXmlDocument(const QByteArray &content, TiXmlDocument *document, TiXmlEncoding encoding, QString *error)
{
    if (!parseXmlBytes(content.constData(), size_t(content.size()), document, encoding)) {
        if (error)
            *error = QStringLiteral("%1 at line %2").arg(QString::fromUtf8(document->ErrorDesc())).arg(document->ErrorRow());
        return false;
    }
    return true;
}

bool writeXmlDocument(const TiXmlDocument &document, const QString &path, QString *error, XmlFileAccess access)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    TiXmlDocument check;
    check.Parse(printer.CStr(), nullptr, TIXML_DEFAULT_ENCODING);
    if (check.Error()) {
        if (error)
            *error = QStringLiteral("the document would not read back: %1 at line %2")
                         .arg(QString::fromUtf8(check.ErrorDesc()))
                         .arg(check.ErrorRow());
        return false;
    }
    QSaveFile file(path);
    // The side file is made with the default rights, or the old file's: narrowed before any byte.
    const bool opened = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        && (access != XmlFileAccess::OwnerOnly || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    // The conditions run in order and stop at the first failure: rights before bytes, bytes before
    // commit, which alone renames the side file over the target. fromRawData copies nothing, so
    // printer has to outlive the write.
    if (!opened || !tarvik::writeAll(file, QByteArray::fromRawData(printer.CStr(), int(printer.Size())))
        || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}
