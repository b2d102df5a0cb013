#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// Reads a multipart/form-data body as a server does, for tests of what the application uploads.
//
//     const QList<MultipartForm::Part> parts = MultipartForm::parse(request.header("Content-Type"), request.body);
//     parts[0].name, parts[0].body, parts.last().fileName, parts.last().contentType
//
// A body that does not follow the format gives an empty list.
class MultipartForm {
public:
    struct Part {
        QByteArray name;
        std::optional<QByteArray> fileName;
        QByteArray contentType;  // empty when the part names none
        QByteArray body;
    };

    static QList<Part> parse(const QByteArray& contentTypeHeader, const QByteArray& body);
    // The names of the parts in order.
    static QList<QByteArray> names(const QList<Part>& parts);
};
