#pragma once

#include <stdexcept>
#include <string>

// The lesson server's storage could not read or write its data.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
