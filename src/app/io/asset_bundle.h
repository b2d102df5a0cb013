#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The built-in assets compiled into the application under keys beginning "assets/".
// The manifest lists every key in a fixed (sorted) order that does not change within a run.
class AssetBundle {
public:
    static const QStringList& manifest();
    static bool contains(const QString& key);
    // Throws AssetNotFoundError for a key outside the bundle.
    static QByteArray read(const QString& key);
    // The Qt resource path of a key (":/assets/...").
    static QString resourcePath(const QString& key);
    static bool isAssetKey(const QString& reference);
};
