#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The languages the Get Lessons screen filters by: an ordered table from language code to label,
// starting with "all", the common languages and "other"; the learner adds codes through "Other".
class LanguageFilterTable {
public:
    static inline const QString kAll = QStringLiteral("all");
    static inline const QString kOther = QStringLiteral("other");

    LanguageFilterTable();

    const QList<QPair<QString, QString>>& entries() const { return entries_; }
    bool contains(const QString& code) const;
    // The label of a code of the table, or the code itself for any other.
    QString labelFor(const QString& code) const;
    // Appends code -> code at the end unless the table has it already; true when appended.
    bool addIfMissing(const QString& code);

private:
    QList<QPair<QString, QString>> entries_;
};
