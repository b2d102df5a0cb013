#pragma once

class PluginRegistry;

// Registers the six platform plugins, each under its own name, in the order the application
// expects: audio player, file picker, text-to-speech, directories, preferences, URL launcher.
void RegisterGeneratedPlugins(PluginRegistry& registry);

// Registers only the plugins that work without a window or sound: directories and preferences.
void RegisterHeadlessPlugins(PluginRegistry& registry);
