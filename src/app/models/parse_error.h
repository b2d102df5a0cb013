#pragma once

#include <QString>
#include <stdexcept>
#include <utility>

// Reading a record from JSON failed. The field is a path from the record being read down to
// the failing value ("exercises[2].questions[0].hint"); it is empty when the value handed to
// the reader was itself of the wrong kind.
class ParseError : public std::runtime_error {
public:
    enum class Kind {
        TypeMismatch,  // a required value missing or null, or a value of the wrong type
        InvalidValue,  // the right type, but a value outside the allowed ones
    };

    ParseError(Kind kind, QString field, QString problem)
        : std::runtime_error(describe(kind, field, problem).toStdString()),
          kind_(kind), field_(std::move(field)), problem_(std::move(problem))
    {
    }

    Kind kind() const { return kind_; }
    const QString& field() const { return field_; }
    const QString& problem() const { return problem_; }

    // The same failure seen from the record that holds the failing one under `outerField`
    // ("exercises[2]" + "type" gives "exercises[2].type"; "data[1]" + "[3]" gives "data[1][3]").
    ParseError within(const QString& outerField) const
    {
        QString path = outerField;
        if (!field_.isEmpty()) {
            if (!field_.startsWith(QLatin1Char('[')))
                path += QLatin1Char('.');
            path += field_;
        }
        return ParseError(kind_, path, problem_);
    }

private:
    static QString describe(Kind kind, const QString& field, const QString& problem)
    {
        QString text = kind == Kind::TypeMismatch ? QStringLiteral("Type mismatch")
                                                  : QStringLiteral("Invalid value");
        if (!field.isEmpty())
            text += QStringLiteral(" in field \"") + field + QLatin1Char('"');
        return text + QStringLiteral(": ") + problem;
    }

    Kind kind_;
    QString field_;
    QString problem_;
};
