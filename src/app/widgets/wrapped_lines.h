#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// Breaks a short text (a tile's or card's title) into at most `maxLines` lines of `width`
// pixels, the last one cut with an ellipsis when the text goes on.
class WrappedLines {
public:
    static QStringList wrap(const QString& text, const QFont& font, int width, int maxLines);
};
