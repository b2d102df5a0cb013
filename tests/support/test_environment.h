#pragma once

#include "fake_plugins.h"
#include "platform/plugin_registry.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class PreferencesStore;

// A plugin registry of fakes with documents and temporary folders inside one temporary folder,
// made active for the test. The singletons are reset when it goes.
class TestEnvironment {
public:
    // With a given preferences store (for example the real QSettings one); a memory store otherwise.
    explicit TestEnvironment(std::unique_ptr<PreferencesStore> preferences = nullptr);
    ~TestEnvironment();

    PluginRegistry& registry() { return registry_; }
    QString root() const { return folder_.path(); }
    QString documents() const;
    QString temporary() const;
    QString errorLogPath() const;

    // Opens the preferences and points the error log at temporary()/errors.txt, as start-up does.
    void initServices();

    FakeAudioPlayer& audio() { return *audio_; }
    FakeFilePicker& files() { return *files_; }
    FakeTextToSpeech& speech() { return *speech_; }
    FakeUrlLauncher& urls() { return *urls_; }
    PreferencesStore& preferences() { return registry_.preferences(); }

    static void resetSingletons();

private:
    QTemporaryDir folder_;
    PluginRegistry registry_;
    FakeAudioPlayer* audio_;
    FakeFilePicker* files_;
    FakeTextToSpeech* speech_;
    FakeUrlLauncher* urls_;
};
