#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// Open and save dialogs. Answers arrive through the callback, absent when the user cancels.
class FilePicker {
public:
    using Answer = std::function<void(std::optional<QString> path)>;
    virtual ~FilePicker() = default;
    // extensions: allowed file name endings without the dot ("zip", "mp3").
    virtual void pickFileToOpen(QWidget* parent, const QString& title, const QStringList& extensions,
                                Answer answer) = 0;
    virtual void pickFileToSave(QWidget* parent, const QString& title, const QString& proposedName,
                                Answer answer) = 0;
};
