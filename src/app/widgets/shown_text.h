#pragma once

#include <QString>

class QLabel;
class QWidget;

// Shows or hides a widget together with what a screen reader reads of it. Qt keeps hidden widgets
// in the accessibility tree, only marked invisible, with their text and name: a hidden "nothing
// found" line or "loading" bar would still be read out. These give the text or the name only
// while the widget is shown.
namespace ShownText {
// Shows `label` with `text`, or hides it with no text.
void setLabel(QLabel* label, bool shown, const QString& text);
// Shows `widget` with the accessible name `name`, or hides it with none.
void setNamed(QWidget* widget, bool shown, const QString& name);
}  // namespace ShownText
