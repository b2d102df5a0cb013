#include "qt_directories_provider.h"

#include <QStandardPaths>

QString QtDirectoriesProvider::documentsDirectory() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString QtDirectoriesProvider::temporaryDirectory() const
{
    // The per-user cache folder of the application: private to the user, unlike the shared /tmp.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}
