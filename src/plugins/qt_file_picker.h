#pragma once

#include "platform/file_picker.h"

// Open and save dialogs of the desktop, opened without a nested event loop.
class QtFilePicker : public FilePicker {
public:
    void pickFileToOpen(QWidget* parent, const QString& title, const QStringList& extensions,
                        Answer answer) override;
    void pickFileToSave(QWidget* parent, const QString& title, const QString& proposedName,
                        Answer answer) override;
};
