/*
 * A single clickable row built as a QAbstractButton that lays out its own labels: an icon, a title
 * and a subtitle that shows only when it has text. The labels ignore the mouse, so every press
 * lands on the button itself. QAbstractButton paints nothing of its own, so paintEvent draws the
 * pressed, hover and focus tints. The size hint comes from the layout.
 */
#include "widgets/option_tile.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

OptionTile::OptionTile(const QString& iconName, const QString& title, const QString& objectName, QWidget* parent)
    : QAbstractButton(parent), icon_(new QLabel(this)), title_(new QLabel(title, this)), subtitle_(new QLabel(this))
{
    setObjectName(objectName);
    // The button's own text is the title too, so code that reads text() gets the same string the
    // row shows.
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    // Keyboard users tab to it; a click does not leave it highlighted.
    setFocusPolicy(Qt::TabFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(16);
    // The icon is drawn in the secondary text colour at 24 pixels, the same size as the label's
    // fixed size.
    icon_->setPixmap(IconMapper::uiIcon(iconName, AppTheme::secondaryTextColor(), 24).pixmap(24, 24));
    icon_->setFixedSize(24, 24);
    layout->addWidget(icon_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_->setStyleSheet(QStringLiteral("font-size: 15px;"));
    title_->setWordWrap(true);
    texts->addWidget(title_);
    subtitle_->setProperty("secondary", true);
    subtitle_->setWordWrap(true);
    subtitle_->hide();
    texts->addWidget(subtitle_);
    layout->addLayout(texts, 1);
    // Without this a click on the text would go to a label, and the button would neither emit
    // clicked nor report isDown.
    for (QLabel* label : {icon_, title_, subtitle_})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OptionTile::setSubtitle(const QString& subtitle)
{
    subtitle_->setText(subtitle);
    // An empty subtitle hides its label, so the row shrinks to the title alone.
    subtitle_->setVisible(!subtitle.isEmpty());
    setAccessibleDescription(subtitle);
}

QString OptionTile::subtitle() const { return subtitle_->text(); }

// The hint is the labels plus the margins (10 above, 10 below, 16 at each side).
QSize OptionTile::sizeHint() const { return layout()->sizeHint(); }

void OptionTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A pressed tint (alpha 60) is twice as strong as the hover tint (30), and the focus tint is
    // laid over either one.
    if (isDown())
        painter.fillRect(rect(), QColor(128, 128, 128, 60));
    else if (underMouse())
        painter.fillRect(rect(), QColor(128, 128, 128, 30));
    if (hasFocus())
        painter.fillRect(rect(), QColor(33, 150, 243, 40));
}
