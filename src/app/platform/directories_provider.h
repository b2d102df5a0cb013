#pragma once

#include <QString>

// Where the user's documents and the application's temporary files live.
class DirectoriesProvider {
public:
    virtual ~DirectoriesProvider() = default;
    virtual QString documentsDirectory() const = 0;
    virtual QString temporaryDirectory() const = 0;
};
