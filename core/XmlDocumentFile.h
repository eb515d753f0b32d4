#pragma once
// Reading and writing a TinyXML document as a file the one safe way. A write prints the
// document as TinyXML prints files, to a side file renamed over the old one, so a failed
// write leaves the previous file whole.
#include <QByteArray>
#include <QString>
#include <tinyxml.h>

// Parses bytes of outside input into the document with parseXmlBytes (XmlParse.h), which keeps
// TinyXML inside them; false, with *error set when given, when they are not XML.
bool parseXmlDocument(const QByteArray &content, TiXmlDocument *document, TiXmlEncoding encoding,
                      QString *error = nullptr);

// Reads and parses the file into the document; false, with *error set when given, when the
// file cannot be read (a folder in its place included) or is not XML.
bool readXmlDocument(const QString &path, TiXmlDocument *document, QString *error = nullptr);
// Who may read a written file: whom the process's defaults let, or its owner only (a file that
// holds secrets is never readable by others, not even while it is being written).
enum class XmlFileAccess { Default, OwnerOnly };

// False, with *error set when given, when the file could not be written, or when the printed
// document would not read back (TinyXML takes some malformed files that it then prints into
// ones it refuses): the old file stays then.
bool writeXmlDocument(const TiXmlDocument &document, const QString &path, QString *error = nullptr,
                      XmlFileAccess access = XmlFileAccess::Default);
