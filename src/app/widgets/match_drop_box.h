#pragma once

#include <QAbstractButton>
#include <optional>

// The box beside a left item of the match exercise into which a bank word is dropped. It shows
// a grey prompt while empty, the placed word in bold on a blue tint once filled, a thicker
// border while a word is dragged over it, and green or red once the answer is revealed.
// Activating it (tap, Space) is left to the screen: it removes or places a word.
class MatchDropBox : public QAbstractButton {
    Q_OBJECT

public:
    enum class Verdict { None, Right, Wrong };

    static constexpr int kWidth = 150;

    MatchDropBox(const QString& leftItem, const QString& emptyLabel, QWidget* parent = nullptr);

    std::optional<QString> word() const { return word_; }
    void setWord(const std::optional<QString>& word);
    Verdict verdict() const { return verdict_; }
    void setVerdict(Verdict verdict);
    // Placed words are underlined, except while the screen waits for the next-question button.
    void setUnderlined(bool underlined);
    bool isDragHovered() const { return dragHovered_; }
    // The colour of the border while a word is dragged over the box.
    static QColor hoverBorderColour();

    QSize sizeHint() const override { return {kWidth, 48}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // A bank entry was dropped on the box.
    void entryDropped(int entry);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setDragHovered(bool hovered);
    void updateAccessibleName();

    QString leftItem_;
    QString emptyLabel_;
    std::optional<QString> word_;
    Verdict verdict_ = Verdict::None;
    bool underlined_ = true;
    bool dragHovered_ = false;
};
