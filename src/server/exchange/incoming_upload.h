#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <optional>
#include <string>

// A share request as it arrives, part by part: its text fields are kept in memory (each capped,
// since only the archive may be large) and its file part "lessonZip" goes straight to a file in
// a scratch folder of its own, so that an upload of many megabytes is never held in memory.
// The scratch folder and all in it are removed with the object.
class IncomingUpload {
public:
    // Longest text field accepted: a photo of 256 KiB in Base64 fits.
    static constexpr std::size_t kMaxFieldBytes = 512 * 1024;
    static constexpr std::size_t kMaxFields = 32;

    // Creates the scratch folder in `workFolder`. Throws FileSystemError.
    explicit IncomingUpload(const std::string& workFolder);

    // Starts the next part. Text parts are those without a file name; the first file part named
    // "lessonZip" is the archive, and any other file part is ignored. False when there are too
    // many parts.
    bool beginPart(const std::string& name, const std::string& fileName);
    // Appends bytes to the current part; false when a text field grows past its cap or the
    // archive cannot be written.
    bool append(const char* data, std::size_t length);
    // Ends the request; false when the archive could not be written whole.
    bool finish();

    // The first value of each text field.
    const std::map<std::string, std::string>& fields() const { return fields_; }
    // The archive's file, when the request had one.
    std::optional<QString> lessonZipPath() const;
    // A folder for the upload's own work, inside the scratch folder.
    QString workPath(const QString& name) const { return scratch_.filePath(name); }

private:
    enum class Part { None, Field, Archive, Ignored };

    QTemporaryDir scratch_;
    std::map<std::string, std::string> fields_;
    std::string* currentField_ = nullptr;
    Part part_ = Part::None;
    std::size_t parts_ = 0;
    QFile archive_;
    bool archiveSeen_ = false;
};
