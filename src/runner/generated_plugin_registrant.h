#pragma once

class PluginRegistry;

// Registers the six platform plugins, each under its own name, in the order the application
// expects: audio player, file picker, text-to-speech, directories, preferences, URL launcher.
void RegisterGeneratedPlugins(PluginRegistry& registry);
