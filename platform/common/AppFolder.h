#pragma once
// The application folder: the folder of the executable, where config.ini, data/, skin/,
// translations/ and sound/ live. Tests point it at a temporary folder through TARVIK_APP_DIR,
// so no test ever writes into the build or source tree. Shared by the program and our libraries.
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

namespace tarvik {

inline QString appFolder()
{
    const QString over = qEnvironmentVariable("TARVIK_APP_DIR");
    if (!over.isEmpty())
        return over;
    return QCoreApplication::applicationDirPath();
}

} // namespace tarvik
