#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reading and writing whole files, with the safety rules every writer of the application shares.
class FileIO {
public:
    // Lesson files and ui.json are far smaller; anything bigger is refused unread.
    static constexpr qint64 kMaxDocumentBytes = 32 * 1024 * 1024;

    // Throws FileSystemError when the file is missing, unreadable, not a regular file or larger
    // than maxBytes.
    static QByteArray readFile(const QString& path, qint64 maxBytes = kMaxDocumentBytes);

    // Replaces the file in one step: a crash or a full disk leaves the old content intact.
    // When confineTo is given, a symbolic link at path that leads outside that folder is refused.
    static void writeFileAtomically(const QString& path, const QByteArray& bytes,
                                    const std::optional<QString>& confineTo = std::nullopt);

    // True when path lies inside folder (after resolving "." and "..").
    static bool isInside(const QString& path, const QString& folder);
};
