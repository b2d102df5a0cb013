/*
 * Creates the desktop implementation of each platform service and hands ownership to the registry
 * under a fixed name. The full set is for the windowed program. The headless set registers only
 * directories and preferences, under the same names as the full set, so code looking them up by
 * name finds them in either mode.
 */
#include "generated_plugin_registrant.h"

#include "desktop_url_launcher.h"
#include "platform/plugin_registry.h"
#include "qsettings_preferences_store.h"
#include "qt_audio_player.h"
#include "qt_directories_provider.h"
#include "qt_file_picker.h"
#include "qt_text_to_speech.h"

void RegisterGeneratedPlugins(PluginRegistry& registry)
{
    // The registration order is the one the header documents.
    registry.registerAudioPlayer(QStringLiteral("AudioPlayerPlugin"), std::make_unique<QtAudioPlayer>());
    registry.registerFilePicker(QStringLiteral("FilePickerPlugin"), std::make_unique<QtFilePicker>());
    registry.registerTextToSpeech(QStringLiteral("TextToSpeechPlugin"), std::make_unique<QtTextToSpeech>());
    registry.registerDirectories(QStringLiteral("DirectoriesPlugin"), std::make_unique<QtDirectoriesProvider>());
    registry.registerPreferences(QStringLiteral("PreferencesPlugin"),
                                 std::make_unique<QSettingsPreferencesStore>());
    registry.registerUrlLauncher(QStringLiteral("UrlLauncherPlugin"), std::make_unique<DesktopUrlLauncher>());
}

// Text-to-speech is left out here, because its constructor starts a speech thread and begins
// opening the engine.
void RegisterHeadlessPlugins(PluginRegistry& registry)
{
    registry.registerDirectories(QStringLiteral("DirectoriesPlugin"), std::make_unique<QtDirectoriesProvider>());
    registry.registerPreferences(QStringLiteral("PreferencesPlugin"), std::make_unique<QSettingsPreferencesStore>());
}
