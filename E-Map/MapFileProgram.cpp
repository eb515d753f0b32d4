// The map file's ties to the running program: the logged-in user's folder and the notices of
// refused edits and failed saves. Kept apart so that the file's reading builds on its own.
#include "MapFile.h"

#include <QCoreApplication>
#include <QDebug>
#include <tinyxml.h>

#include "facade/SavedPreview.h"
#include "platform/tulmoclient/TulmoClient.h"
#include "widgets/FancyMessageBox.h"

namespace MapFile {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("MapFile", text);
}

} // namespace

QString userFolder()
{
    return userFolderOf(loggedInUser());
}

bool editRefused(const TiXmlNode *node)
{
    const TiXmlDocument *document = node ? node->GetDocument() : nullptr;
    if (!document || isComplete(document))
        return false;
    FancyMessageBox::showMessage(tr("The map file is incomplete, the map can not be changed!"));
    return true;
}

bool saveOrNotify(const TiXmlDocument *document)
{
    QString error;
    if (save(document, &error))
        return true;
    qWarning().noquote() << "cannot save the map file" << documentPath(document) << ':' << error;
    FancyMessageBox::showMessage(tr("The map could not be saved!"));
    return false;
}

} // namespace MapFile
