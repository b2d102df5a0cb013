#pragma once

#include "platform/audio_player.h"
#include "platform/directories_provider.h"
#include "platform/file_picker.h"
#include "platform/preferences_store.h"
#include "platform/text_to_speech_engine.h"
#include "platform/url_launcher.h"

#include <QString>
#include <QStringList>
#include <memory>

// The six platform plugins the application calls. The host program registers the real ones,
// tests register fakes. The application reaches them only through the active registry.
class PluginRegistry {
public:
    void registerAudioPlayer(const QString& name, std::unique_ptr<AudioPlayer> plugin);
    void registerFilePicker(const QString& name, std::unique_ptr<FilePicker> plugin);
    void registerTextToSpeech(const QString& name, std::unique_ptr<TextToSpeechEngine> plugin);
    void registerDirectories(const QString& name, std::unique_ptr<DirectoriesProvider> plugin);
    void registerPreferences(const QString& name, std::unique_ptr<PreferencesStore> plugin);
    void registerUrlLauncher(const QString& name, std::unique_ptr<UrlLauncher> plugin);

    // Registrar names in the order the plugins were registered.
    QStringList registrationOrder() const { return order_; }
    // True once all six are present.
    bool isComplete() const;

    AudioPlayer& audioPlayer() const;
    FilePicker& filePicker() const;
    TextToSpeechEngine& textToSpeech() const;
    DirectoriesProvider& directories() const;
    PreferencesStore& preferences() const;
    UrlLauncher& urlLauncher() const;

    // The registry the running application uses; set by the start-up sequence (or a test).
    static PluginRegistry& active();
    static bool hasActive();
    static void setActive(PluginRegistry* registry);

private:
    QStringList order_;
    std::unique_ptr<AudioPlayer> audioPlayer_;
    std::unique_ptr<FilePicker> filePicker_;
    std::unique_ptr<TextToSpeechEngine> textToSpeech_;
    std::unique_ptr<DirectoriesProvider> directories_;
    std::unique_ptr<PreferencesStore> preferences_;
    std::unique_ptr<UrlLauncher> urlLauncher_;
};
