#pragma once

#include <QAbstractButton>
#include <QPoint>
#include <functional>
#include <optional>

class QDrag;
class QMimeData;

// One word of the match exercise's word bank: a blue pill that can be dragged onto a drop box.
// While it is dragged, a raised copy follows the pointer and its own place shows an empty
// light-blue box. Disabled, it is greyed out and cannot be dragged. Keyboard users pick it with
// Space (it is then outlined as selected) and put it down by activating a drop box.
class MatchWordChip : public QAbstractButton {
    Q_OBJECT

public:
    // The drag data: the bank entry's index as decimal text.
    static inline const QString kMimeType = QStringLiteral("application/x-wordwell-match-entry");

    MatchWordChip(int entry, const QString& word, QWidget* parent = nullptr);

    int entry() const { return entry_; }
    QString word() const { return text(); }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isBeingDragged() const { return beingDragged_; }

    // The bank entry a drag carries, if the data came from a chip.
    static std::optional<int> entryFrom(const QMimeData* data);
    static QMimeData* mimeDataFor(int entry);

    // Carries out a started drag in place of QDrag::exec, until it is finished. For platforms
    // whose drag does nothing (the offscreen one of the tests); an empty runner restores exec.
    using DragRunner = std::function<void(QDrag& drag)>;
    static void setDragRunner(DragRunner runner);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void dragStarted();
    void dragFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void startDrag();
    void paintChip(QPainter& painter, const QRectF& rect) const;
    QPixmap raisedPixmap() const;

    int entry_;
    QPoint pressPosition_;
    bool selected_ = false;
    bool beingDragged_ = false;
};
