/*
 * Holds one owned plugin of each of six kinds and hands out references to them, throwing
 * std::logic_error when a kind was never registered. Each register call replaces any earlier
 * plugin of its kind and appends the registrar name. Registering the same kind twice therefore
 * leaves two names in the order but only one plugin. A single file-scope pointer names the active
 * registry: setActive stores it without taking ownership, and active() throws until it is set.
 */
#include "platform/plugin_registry.h"

#include <stdexcept>

namespace {
PluginRegistry* activeRegistry = nullptr;

// Shared by the six accessors; the message names the kind, for example "No audio player plugin is
// registered".
template <typename T>
T& require(const std::unique_ptr<T>& plugin, const char* kind)
{
    if (!plugin)
        throw std::logic_error(std::string("No ") + kind + " plugin is registered");
    return *plugin;
}
}  // namespace

void PluginRegistry::registerAudioPlayer(const QString& name, std::unique_ptr<AudioPlayer> plugin)
{
    // The previous plugin of this kind, if there was one, is destroyed by this assignment.
    audioPlayer_ = std::move(plugin);
    order_.append(name);
}

void PluginRegistry::registerFilePicker(const QString& name, std::unique_ptr<FilePicker> plugin)
{
    filePicker_ = std::move(plugin);
    order_.append(name);
}

void PluginRegistry::registerTextToSpeech(const QString& name,
                                          std::unique_ptr<TextToSpeechEngine> plugin)
{
    textToSpeech_ = std::move(plugin);
    order_.append(name);
}

void PluginRegistry::registerDirectories(const QString& name,
                                         std::unique_ptr<DirectoriesProvider> plugin)
{
    directories_ = std::move(plugin);
    order_.append(name);
}

void PluginRegistry::registerPreferences(const QString& name, std::unique_ptr<PreferencesStore> plugin)
{
    preferences_ = std::move(plugin);
    order_.append(name);
}

void PluginRegistry::registerUrlLauncher(const QString& name, std::unique_ptr<UrlLauncher> plugin)
{
    urlLauncher_ = std::move(plugin);
    order_.append(name);
}

bool PluginRegistry::isComplete() const
{
    return audioPlayer_ && filePicker_ && textToSpeech_ && directories_ && preferences_ && urlLauncher_;
}

AudioPlayer& PluginRegistry::audioPlayer() const { return require(audioPlayer_, "audio player"); }
FilePicker& PluginRegistry::filePicker() const { return require(filePicker_, "file picker"); }
TextToSpeechEngine& PluginRegistry::textToSpeech() const
{
    return require(textToSpeech_, "text-to-speech");
}
DirectoriesProvider& PluginRegistry::directories() const
{
    return require(directories_, "directories");
}
PreferencesStore& PluginRegistry::preferences() const
{
    return require(preferences_, "preferences");
}
UrlLauncher& PluginRegistry::urlLauncher() const { return require(urlLauncher_, "URL launcher"); }

PluginRegistry& PluginRegistry::active()
{
    if (!activeRegistry)
        throw std::logic_error("No plugin registry is active");
    return *activeRegistry;
}

bool PluginRegistry::hasActive() { return activeRegistry != nullptr; }

// Null is accepted and makes hasActive false again; a registry must outlive the time it is active,
// since only a raw pointer is kept.
void PluginRegistry::setActive(PluginRegistry* registry) { activeRegistry = registry; }
