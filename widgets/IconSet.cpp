#include "IconSet.h"

#include <QFileInfo>

// Outside any namespace: Q_INIT_RESOURCE declares the resource's init function. The pictures
// live in the program's static library and are registered before their first use.
static void registerIconSetPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(iconset_pictures);
        return true;
    }();
    (void)registered;
}

QIcon createIconSet(const QString &name)
{
    registerIconSetPictures();
    for (const char *folder : {":/Resources/images/", ":/Resources/images/win/"}) {
        const QString path = QLatin1String(folder) + name;
        if (QFileInfo(path).isFile())
            return QIcon(path);
    }
    return QIcon();
}
