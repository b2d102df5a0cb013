/*
 * Hiding also empties the label's text or the widget's accessible name, so a hidden widget gives a
 * screen reader nothing to read.
 */
#include "widgets/shown_text.h"

#include <QLabel>

namespace ShownText {
void setLabel(QLabel* label, bool shown, const QString& text)
{
    label->setText(shown ? text : QString());
    label->setVisible(shown);
}

void setNamed(QWidget* widget, bool shown, const QString& name)
{
    widget->setAccessibleName(shown ? name : QString());
    widget->setVisible(shown);
}
}  // namespace ShownText
