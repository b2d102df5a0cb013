/*
 * Removes every tag with one regular expression, which is built once on the first call and reused
 * after that.
 */
#include "services/markup_text.h"

#include <QRegularExpression>

QString MarkupText::withoutTags(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = html;
    return text.remove(tag);
}
