/*
 * Serves the assets compiled into the Qt resource tree under ":/assets". Each asset's key is its
 * resource path without the leading ":/", and the key list is scanned once and kept sorted.
 */
#include "io/asset_bundle.h"

#include "io/file_system_error.h"

#include <QDirIterator>
#include <QFile>

namespace {
const QString kPrefix = QStringLiteral("assets/");

QStringList scanResources()
{
    QStringList keys;
    QDirIterator it(QStringLiteral(":/assets"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        keys.append(it.next().mid(2));  // drop the leading ":/"
    keys.sort();
    return keys;
}
}  // namespace

const QStringList& AssetBundle::manifest()
{
    static const QStringList keys = scanResources();
    return keys;
}

bool AssetBundle::isAssetKey(const QString& reference)
{
    return reference.startsWith(kPrefix);
}

QString AssetBundle::resourcePath(const QString& key)
{
    return QStringLiteral(":/") + key;
}

bool AssetBundle::contains(const QString& key)
{
    // A key holding ".." is refused even when such a resource exists.
    return isAssetKey(key) && !key.contains(QStringLiteral("..")) && QFile::exists(resourcePath(key));
}

QByteArray AssetBundle::read(const QString& key)
{
    QFile file(resourcePath(key));
    if (!contains(key) || !file.open(QIODevice::ReadOnly))
        throw AssetNotFoundError("Unable to load asset: \"" + key.toStdString() + "\"");
    return file.readAll();
}
