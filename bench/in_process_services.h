#pragma once

// Prepares the services for benchmarks that run the application's code in this process: a
// plugin registry with preferences in memory (English interface), and an error log in a
// temporary folder. Idempotent.
class InProcessServices {
public:
    static void ensure();
};
