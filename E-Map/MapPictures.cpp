#include "MapPictures.h"

#include <QtGlobal>

// Outside any namespace: Q_INIT_RESOURCE declares the resource's init function.
void registerMapPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(emap_pictures);
        return true;
    }();
    (void)registered;
}
