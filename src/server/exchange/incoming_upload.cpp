/*
 * Collects a multipart share request as a small state machine. beginPart decides where the next
 * part's bytes go: a text field in the map, the archive file, or nowhere. append then sends the
 * bytes there within the caps, and finish flushes and closes the archive. The caller must call
 * beginPart before any append and call finish after the last part.
 */
#include "exchange/incoming_upload.h"

#include "io/file_system_error.h"

#include <QDir>

IncomingUpload::IncomingUpload(const std::string& workFolder)
    : scratch_(QDir(QString::fromStdString(workFolder)).filePath(QStringLiteral("upload-XXXXXX")))
{
    if (!scratch_.isValid())
        throw FileSystemError("Cannot create a folder in " + workFolder + ": " + scratch_.errorString().toStdString());
    archive_.setFileName(scratch_.filePath(QStringLiteral("lesson.zip")));
}

bool IncomingUpload::beginPart(const std::string& name, const std::string& fileName)
{
    // When the previous part was the archive, it is closed before the next part starts.
    if (part_ == Part::Archive)
        archive_.close();
    // The count rises with every part, including ignored ones, so with kMaxFields at 32 the 33rd
    // part gets false.
    if (++parts_ > kMaxFields)
        return false;
    currentField_ = nullptr;
    if (!fileName.empty()) {
        part_ = Part::Ignored;
        // A second "lessonZip" file part, or a file part with any other name, is read and dropped
        // as Ignored.
        if (name == "lessonZip" && !archiveSeen_) {
            archiveSeen_ = true;
            part_ = Part::Archive;
            return archive_.open(QIODevice::WriteOnly);
        }
        return true;
    }
    part_ = Part::Field;
    // A field sent twice keeps its first value; later ones are read and dropped.
    const auto [it, inserted] = fields_.try_emplace(name);
    currentField_ = inserted ? &it->second : nullptr;
    return true;
}

bool IncomingUpload::append(const char* data, std::size_t length)
{
    switch (part_) {
    case Part::Archive:
        return archive_.write(data, static_cast<qint64>(length)) == static_cast<qint64>(length);
    case Part::Field:
        // A null currentField_ marks a repeated field, whose bytes are accepted and dropped.
        if (!currentField_)
            return true;
        // For example, a field already holding 524000 bytes plus 400 more would pass 524288, so
        // the request is refused rather than the field being cut.
        if (currentField_->size() + length > kMaxFieldBytes)
            return false;
        currentField_->append(data, length);
        return true;
    case Part::None:
    case Part::Ignored:
        return true;
    }
    return true;
}

bool IncomingUpload::finish()
{
    if (!archive_.isOpen())
        return true;
    const bool written = archive_.flush() && archive_.error() == QFileDevice::NoError;
    archive_.close();
    return written;
}

std::optional<QString> IncomingUpload::lessonZipPath() const
{
    if (!archiveSeen_)
        return std::nullopt;
    return archive_.fileName();
}
