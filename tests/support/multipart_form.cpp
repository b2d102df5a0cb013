/*
 * Splits a multipart/form-data body into parts, using the boundary named in the Content-Type
 * header. parse walks from one delimiter to the next and reads each part's header lines through
 * parameter(). A part's body is the bytes up to the CRLF before the next delimiter. The list is
 * returned only when the closing delimiter is reached, and any malformed step gives an empty list.
 */
#include "multipart_form.h"

namespace {
// The value of `key="..."` or `key=...` in a header's parameters.
std::optional<QByteArray> parameter(const QByteArray& header, const QByteArray& key)
{
    // For "form-data; name="a"; filename="b.txt"", key "name" yields a. "filename" does not match
    // "name" because the trimmed piece must start with the key followed by "=".
    for (QByteArray piece : header.split(';')) {
        piece = piece.trimmed();
        if (!piece.startsWith(key + '='))
            continue;
        QByteArray value = piece.mid(key.size() + 1);
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}
}  // namespace

QList<MultipartForm::Part> MultipartForm::parse(const QByteArray& contentTypeHeader, const QByteArray& body)
{
    if (!contentTypeHeader.startsWith("multipart/form-data"))
        return {};
    const std::optional<QByteArray> boundary = parameter(contentTypeHeader, "boundary");
    if (!boundary || boundary->isEmpty())
        return {};
    const QByteArray delimiter = "--" + *boundary;
    QList<Part> parts;
    qsizetype position = body.indexOf(delimiter);
    while (position >= 0) {
        position += delimiter.size();
        if (body.mid(position, 2) == "--")
            return parts;  // the closing delimiter
        position += 2;  // CRLF after the delimiter
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", position);
        const qsizetype next = body.indexOf("\r\n" + delimiter, position);
        // A missing next delimiter, or headers ending after it, makes the whole body invalid
        // rather than just this part.
        if (headersEnd < 0 || next < 0 || headersEnd > next)
            return {};
        Part part;
        for (const QByteArray& line : body.mid(position, headersEnd - position).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = parameter(value, "name").value_or(QByteArray());
                part.fileName = parameter(value, "filename");
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        // The body runs from after the blank line to the CRLF that precedes the next delimiter, so
        // that CRLF is not part of the body.
        part.body = body.mid(headersEnd + 4, next - headersEnd - 4);
        parts.append(part);
        position = next + 2;
    }
    // Reached when no further delimiter is found, meaning the closing "--" never came.
    return {};
}

QList<QByteArray> MultipartForm::names(const QList<Part>& parts)
{
    QList<QByteArray> result;
    for (const Part& part : parts)
        result.append(part.name);
    return result;
}
