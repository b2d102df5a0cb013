#pragma once

#include <QString>

// Plays the sounds lesson data refers to: web addresses, built-in assets or files of the active
// custom lesson set. Problems go to the console only; callers never wait and are never told.
class AudioPlayerService {
public:
    static AudioPlayerService& instance();

    // Plays the sound a reference names, replacing the sound playing. References come from
    // lesson data, which may be downloaded: one that would lead out of the lesson set folder or
    // out of the built-in assets plays nothing.
    void play(const QString& reference);

    // The player belongs to the active plugin registry and is looked up on every call, so a test
    // that swaps the registry leaves nothing behind here; kept so every service resets alike.
    void resetForTests() {}

private:
    AudioPlayerService() = default;
};
