#pragma once

#include <QScrollArea>

// A scroll area that scrolls sideways only and is exactly as high as its content needs at the
// width it gets (plus the scroll bar while the content is wider), so that it sits in a page
// that scrolls up and down as a whole. The content is stretched to the width available, never
// squeezed below its minimum width, and given the height it asks for at its width.
class HorizontalScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit HorizontalScrollArea(QWidget* content, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int contentWidthFor(int width) const;
    int contentHeightFor(int contentWidth) const;
    void fitContent();
};
