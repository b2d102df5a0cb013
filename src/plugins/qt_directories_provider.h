#pragma once

#include "platform/directories_provider.h"

// The user's documents folder and the application's folder for temporary files.
class QtDirectoriesProvider : public DirectoriesProvider {
public:
    QString documentsDirectory() const override;
    QString temporaryDirectory() const override;
};
