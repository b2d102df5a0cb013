/*
 * Builds a fixed-height pill button for one word and restyles it through a style sheet whenever
 * its Look changes. The Look picks the background, text and outline colours and whether a drop
 * shadow is added. setLook only repaints on a real change.
 */
#include "widgets/word_pill_button.h"

#include "app_theme.h"

#include <QGraphicsDropShadowEffect>

namespace {
constexpr int kHeight = 40;
}  // namespace

WordPillButton::WordPillButton(const QString& word, Look look, QWidget* parent)
    : QPushButton(parent), word_(word), look_(look)
{
    setObjectName(QStringLiteral("wordPillButton"));
    const bool empty = word.isEmpty();
    // An empty word would give a blank, unnamed button, so it gets the placeholder glyph, the
    // spoken name and a tooltip.
    setText(empty ? kEmptyWordPlaceholder : word);
    setAccessibleName(empty ? kEmptyWordName : word);
    if (empty)
        setToolTip(kEmptyWordName);
    setFocusPolicy(Qt::StrongFocus);
    // Half the 40 px height, matching the style sheet's border radius, so the focus ring follows
    // the pill's rounded ends.
    setProperty(AppTheme::kFocusRingRadiusProperty, kHeight / 2);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kHeight);
    paintLook();
}

void WordPillButton::setLook(Look look)
{
    // Repainting means replacing the style sheet and the shadow effect, so an unchanged look skips
    // both.
    if (look == look_)
        return;
    look_ = look;
    paintLook();
}

// On the dark page a used word sinks into a darker grey than the raised words around it.
QColor WordPillButton::spentBackground() { return AppTheme::isDark() ? QColor(0x42, 0x42, 0x42) : QColor(0x61, 0x61, 0x61); }

void WordPillButton::paintLook()
{
    const ThemeColors& colors = AppTheme::colors();
    // These defaults are the Spent look: the outline equals the background, so the border does not
    // show.
    QColor background = spentBackground();
    QColor foreground = Qt::white;
    QColor outline = background;
    if (look_ == Look::Chosen) {
        background = colors.primaryContainer;
        foreground = colors.onPrimaryContainer;
        outline = colors.containerOutline;
    } else if (look_ == Look::Available) {
        background = colors.secondaryContainer;
        foreground = colors.onSecondaryContainer;
        outline = colors.containerOutline;
    }
    // The keyboard focus is shown by the application's focus ring around the pill.
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                                 " border-radius: %4px; padding: 0 18px; font-size: 17px; font-weight: normal; }"
                                 "QPushButton:hover { background: %5; }"
                                 "QPushButton:disabled { background: %1; color: %2; border: 1px solid %3; }")
                      .arg(background.name(), foreground.name(), outline.name(), QString::number(kHeight / 2),
                           (AppTheme::isDark() ? background.lighter(115) : background.darker(106)).name()));

    // Words still to place stand out from the page; spent ones lie flat.
    if (look_ == Look::Available) {
        // setGraphicsEffect deletes any effect already installed, so repeated repaints do not pile
        // up shadows.
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(6);
        shadow->setOffset(0, 2);
        shadow->setColor(QColor(0, 0, 0, AppTheme::isDark() ? 140 : 90));
        setGraphicsEffect(shadow);
    } else {
        // Removes and deletes the shadow a pill had while it was Available.
        setGraphicsEffect(nullptr);
    }
}
