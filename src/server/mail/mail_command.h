#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// The program that delivers mail, as the operator gives it ("sendmail -t -i"): split at spaces
// into the program and its arguments and run directly, without a shell, with the message on
// its standard input. Nothing of a message ever becomes part of the command.
class MailCommand {
public:
    // Throws std::invalid_argument for a command without a program.
    explicit MailCommand(const std::string& commandLine);

    const std::vector<std::string>& arguments() const { return arguments_; }

    // Runs the command once for `message`. Returns nothing when it exited with status 0,
    // otherwise what went wrong (exit status and the start of its output, or a time-out).
    std::optional<std::string> send(const std::string& message,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(60)) const;

private:
    std::vector<std::string> arguments_;
};
