/*
 * Lays out one story line inside a widget painted by ChatBubble: a speaker label on left bubbles
 * only, then a row with the clickable line text and an optional notes button, then the
 * translation. Colours follow the side, with black text on the left fill and white on the right.
 * Clicks are re-emitted as speakRequested with the line's text, or as notesRequested. The owner
 * gives the widget its size through setBubbleWidth, which computes the height once and fixes it.
 */
#include "widgets/mini_story_bubble.h"

#include "models/mini_story_line.h"
#include "utils/icon_mapper.h"
#include "widgets/speakable_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kPadding = 10;
// The bubble's own side gets this wider inset instead of kPadding: the left margin for a left
// bubble, the right margin for a right one.
constexpr int kTailSidePadding = 18;
constexpr int kNotesIconSize = 18;

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

QString rgba(const QColor& color)
{
    // Alpha stays an integer from 0 to 255 as QColor keeps it; for example, black at 204 becomes
    // rgba(0,0,0,204).
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QLabel* plainLabel(const QString& text, const QString& style, const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Plain text, so a speaker name or translation containing markup characters is shown
    // literally.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setObjectName(objectName);
    label->setStyleSheet(style);
    label->setAccessibleName(text);
    return label;
}
} // namespace

MiniStoryBubble::MiniStoryBubble(const MiniStoryLine& line, ChatBubble::Side side, QWidget* parent)
    : QWidget(parent), bubble_(side == ChatBubble::Side::Left ? kLeftFill : kRightFill, side)
{
    setObjectName(QStringLiteral("miniStoryBubble"));
    const bool left = side == ChatBubble::Side::Left;
    const QColor mainText = left ? QColor(Qt::black) : QColor(Qt::white);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(left ? kTailSidePadding : kPadding, kPadding, left ? kPadding : kTailSidePadding,
                               kPadding);
    layout->setSpacing(0);

    if (left) {
        layout->addWidget(plainLabel(line.speaker,
                                     QStringLiteral("color: %1; font-size: 12px; font-weight: bold;")
                                         .arg(rgba(withAlpha(Qt::black, 204))),
                                     QStringLiteral("speakerName"), this));
        layout->addSpacing(4);
    }

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    lineText_ = new SpeakableText(line.originalText, 16, mainText, this);
    lineText_->setObjectName(QStringLiteral("lineText"));
    // The lambda reads the text at click time, so it emits whatever lineText_ holds then.
    connect(lineText_, &SpeakableText::clicked, this, [this] { Q_EMIT speakRequested(lineText_->text()); });
    row->addWidget(lineText_, 1);
    // The button exists only when notes holds non-empty text; otherwise notesButton_ stays null.
    if (line.notes && !line.notes->isEmpty()) {
        notesButton_ = new QToolButton(this);
        notesButton_->setObjectName(QStringLiteral("notesButton"));
        notesButton_->setIcon(IconMapper::uiIcon(QStringLiteral("help"), withAlpha(mainText, 178), kNotesIconSize));
        notesButton_->setIconSize(QSize(kNotesIconSize, kNotesIconSize));
        notesButton_->setToolTip(QStringLiteral("Notes"));
        notesButton_->setAccessibleName(QStringLiteral("Notes"));
        notesButton_->setCursor(Qt::PointingHandCursor);
        notesButton_->setAutoRaise(true);
        notesButton_->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 12px; padding: 3px; }"
                                                   "QToolButton:hover, QToolButton:focus { background: %1; }")
                                        .arg(rgba(withAlpha(mainText, 40))));
        connect(notesButton_, &QToolButton::clicked, this, &MiniStoryBubble::notesRequested);
        row->addWidget(notesButton_, 0, Qt::AlignTop);
    }
    layout->addLayout(row);

    layout->addSpacing(4);
    const QColor translationColor = left ? withAlpha(Qt::black, 138) : withAlpha(Qt::white, 179);
    layout->addWidget(plainLabel(line.translation,
                                 QStringLiteral("color: %1; font-size: 12px; font-style: italic;").arg(rgba(translationColor)),
                                 QStringLiteral("translation"), this));
}

void MiniStoryBubble::setBubbleWidth(int width)
{
    // The style sheet's font sizes count: polish before measuring.
    ensurePolished();
    // totalHeightForWidth counts the layout's margins, so the fixed height fits the padded content
    // at exactly this width.
    setFixedSize(width, layout()->totalHeightForWidth(width));
}

void MiniStoryBubble::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    bubble_.paint(&painter, size());
}
