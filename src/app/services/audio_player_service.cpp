#include "services/audio_player_service.h"

#include "io/asset_bundle.h"
#include "io/file_io.h"
#include "platform/plugin_registry.h"
#include "services/localization_service.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <stdexcept>

namespace {
const QString kAssetPrefix = QStringLiteral("assets/");

// Only the web is streamed: "file:", "qrc:" and the like are taken as (missing) relative paths.
bool isWebAddress(const QString& reference)
{
    return reference.startsWith(QStringLiteral("http://")) || reference.startsWith(QStringLiteral("https://"));
}

void playWebAddress(AudioPlayer& player, const QString& reference)
{
    const QUrl url(reference);
    if (!url.isValid())
        throw std::runtime_error(url.errorString().toStdString());
    player.playUrl(url);
}

// AssetBundle refuses keys containing "..", so "assets/../x" cannot reach other resources.
void playAsset(AudioPlayer& player, const QString& key)
{
    player.playData(AssetBundle::read(key), key);
}

// True when the existing file at path really lies in root: the reference was neither absolute
// nor climbing out with "..", and no link inside the folder leads elsewhere.
bool isPlayableFileInRoot(const QString& path, const QString& root)
{
    const QFileInfo file(path);
    if (!FileIO::isInside(path, root) || !file.isFile())
        return false;
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    return FileIO::isInside(file.canonicalFilePath(), realRoot.isEmpty() ? root : realRoot);
}

void playLessonSetFile(AudioPlayer& player, const QString& root, const QString& reference)
{
    const QString path = QDir::cleanPath(QDir(root).absoluteFilePath(reference));
    if (!isPlayableFileInRoot(path, root)) {
        qInfo().noquote() << "File not found:" << path;
        return;
    }
    player.playUrl(QUrl::fromLocalFile(path));
    qInfo().noquote() << "Playing from file:" << path;
}

void route(const QString& reference)
{
    AudioPlayer& player = PluginRegistry::active().audioPlayer();
    if (isWebAddress(reference)) {
        playWebAddress(player, reference);
        qInfo().noquote() << "Playing from URL:" << reference;
    } else if (reference.startsWith(kAssetPrefix)) {
        playAsset(player, reference);
        qInfo().noquote() << "Playing from asset:" << reference;
    } else if (const auto root = LocalizationService::instance().customBasePath()) {
        playLessonSetFile(player, *root, reference);
    } else {
        playAsset(player, kAssetPrefix + reference);
        qInfo().noquote() << "Playing from asset (fallback):" << reference;
    }
}
}  // namespace

AudioPlayerService& AudioPlayerService::instance()
{
    static AudioPlayerService service;
    return service;
}

void AudioPlayerService::play(const QString& reference)
{
    try {
        route(reference);
    } catch (const std::exception& error) {
        qInfo().noquote() << "Error playing audio:" << QString::fromUtf8(error.what());
    } catch (...) {
        qInfo().noquote() << "Error playing audio: unknown error";
    }
}
