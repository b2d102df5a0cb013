#pragma once

#include <nlohmann/json.hpp>

// The JSON value type of the whole application. The ordered variant keeps keys in the order
// they were read or inserted, so files are written back with their keys in a fixed order, and
// it tells 3 from 3.0, which the strict record readers rely on.
using Json = nlohmann::ordered_json;
