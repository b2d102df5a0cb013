#pragma once

#include <QWidget>

// A container whose contents screen readers cannot reach while it is hidden. Qt keeps hidden
// widgets in the accessibility tree, only marked invisible, so a closed menu or a collapsed group
// would still offer every entry to a screen reader that walks the tree. While this container is
// hidden, its node in the tree has no children and no text; once shown, it is an ordinary widget.
class ConcealableWidget : public QWidget {
    Q_OBJECT

public:
    explicit ConcealableWidget(QWidget* parent = nullptr);
};
