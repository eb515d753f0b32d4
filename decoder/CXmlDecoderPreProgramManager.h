#pragma once
// The logged-in user's video-wall schemes: kept in memory as PREPROGRAM records, read from and
// written to "DecoderXml.xml" in the user's folder, with their ids and unique names.
// User-interface thread; the lock guards lookups, additions and deletions.
#include <QMap>
#include <QMutex>
#include <QString>

#include "DecoderScheme.h"

class TiXmlDocument;
class TiXmlElement;

class CXmlDecoderPreProgramManager
{
public:
    // Results of the store's operations; texts by resultText().
    enum Result {
        Success = 0,
        InvalidParam = -101,  // null argument, or no file path known
        FileError = -102,     // the file could not be loaded, parsed or saved
        NoRoot = -201,        // no root element PPRPROGRAM
        MissingNumber = -401, // id or used of a PROGRAM, left/top/right/bottom of a WND, index of GLOBAL
        MissingText = -402,   // name of a PROGRAM, devID or name of a WND
    };
    static QString resultText(int code);

    // The scheme file in a user's folder.
    static QString filePath(const QString &userFolder);

    CXmlDecoderPreProgramManager() = default;
    CXmlDecoderPreProgramManager(const CXmlDecoderPreProgramManager &) = delete;
    CXmlDecoderPreProgramManager &operator=(const CXmlDecoderPreProgramManager &) = delete;
    virtual ~CXmlDecoderPreProgramManager();

    // Empties the store, remembers the path (local 8-bit) and reads the file.
    int loadFile(const char *path);
    // Writes the whole store to the remembered path. After a load that left part of the file
    // unread, the first save keeps the old file beside it as "<file>.bak".
    int saveFile();
    // The code of the last saveFile, also of the save inside DelPreProgram; 0 before any.
    int lastSaveResult() const { return m_lastSave; }

    int parseXmlInside(TiXmlDocument &document);
    int packetXmlInside(TiXmlDocument &document);

    PREPROGRAM *GetPreProgram(const QString &name);
    PREPROGRAM *GetPreProgram(int id);
    bool IsNameExist(const QString &name);
    // A new scheme with the name, or "name n" for the first n from 1 that is free; not saved.
    PREPROGRAM *AddPreProgram(const QString &name);
    // Deletes the scheme and saves the file; false for an unknown id (nothing written).
    bool DelPreProgram(int id);
    QMap<int, PREPROGRAM *> *GetPreProgramMap() { return &m_schemes; }
    void clear();

    QString path() const { return m_path; }
    int index() const { return m_index; }

private:
    int readPrograms(const TiXmlDocument &document, bool *stopped);
    int readProgram(const TiXmlElement *element, bool *stopped);
    int keepUnreadFile() const;

    QMutex m_lock;
    QString m_path;
    QMap<int, PREPROGRAM *> m_schemes;
    int m_index = 1;
    int m_lastSave = Success;
    // The last load left part of the file unread; the next save keeps the old file first.
    bool m_unreadLeft = false;
};
