/*
 * Builds the question area of an exercise screen. On top sits an optional heading, and below it a
 * framed card holding the speaker button, the picture, the question text, the hint and the answer
 * line. The constructor creates the fixed parts once. Each showQuestion call then swaps in a new
 * picture, fills the text and hint, and clears the answer line. showCorrectAnswer later reveals or
 * hides the answer line. Speaker clicks only emit speakRequested, so whoever owns the card plays
 * the sound.
 */
#include "widgets/question_card.h"

#include "app_theme.h"
#include "models/question.h"
#include "services/localization_service.h"
#include "utils/icon_mapper.h"
#include "widgets/question_image.h"
#include "widgets/rich_text_view.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Plain text, so the question strings are never read as markup. The text can be selected with the
// mouse but not edited.
QLabel* centredLabel(const QString& objectName, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(style);
    return label;
}
}  // namespace

QuestionCard::QuestionCard(const QString& exerciseTitle, bool showSpeaker, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("questionCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The heading is made only for a non-empty title. The title goes inside an h3 element and is
    // shown by RichTextView.
    if (!exerciseTitle.isEmpty()) {
        auto* heading = new RichTextView(QStringLiteral("<h3>") + exerciseTitle + QStringLiteral("</h3>"),
                                         RichTextView::Options{}, this);
        heading->setObjectName(QStringLiteral("exerciseTitleHeading"));
        column->addWidget(heading);
    }
    auto* card = new QFrame(this);
    card->setProperty("card", true);
    card->setObjectName(QStringLiteral("questionCardFrame"));
    // The card's layout is kept as a member so that showQuestion can later insert the picture at
    // the right position.
    cardLayout_ = new QVBoxLayout(card);
    cardLayout_->setContentsMargins(16, 16, 16, 16);
    cardLayout_->setSpacing(10);
    column->addWidget(card);

    // Without a speaker, speaker_ stays null, speakerButton() returns null, and the picture goes
    // at index 0.
    if (showSpeaker) {
        speaker_ = new QToolButton(card);
        speaker_->setObjectName(QStringLiteral("speakerButton"));
        speaker_->setIcon(IconMapper::uiIcon(QStringLiteral("volume_up"), AppTheme::colors().primary, 48));
        speaker_->setIconSize(QSize(48, 48));
        speaker_->setAutoRaise(true);
        speaker_->setToolTip(QStringLiteral("Listen"));
        speaker_->setAccessibleName(QStringLiteral("Listen"));
        speaker_->setCursor(Qt::PointingHandCursor);
        speaker_->setFocusPolicy(Qt::StrongFocus);
        speaker_->setProperty(AppTheme::kFocusRingRadiusProperty, 8);
        connect(speaker_, &QToolButton::clicked, this, &QuestionCard::speakRequested);
        cardLayout_->addWidget(speaker_, 0, Qt::AlignHCenter);
    }
    questionText_ = centredLabel(QStringLiteral("questionText"), QStringLiteral("font-size: 24px;"), card);
    hint_ = centredLabel(QStringLiteral("hintLine"),
                         QStringLiteral("font-style: italic; color: %1;").arg(AppTheme::secondaryTextColor().name()),
                         card);
    correctAnswer_ = centredLabel(QStringLiteral("correctAnswerLine"),
                                  QStringLiteral("font-weight: bold; font-size: 19px; color: %1;")
                                      .arg(AppTheme::colors().successText.name()),
                                  card);
    cardLayout_->addWidget(questionText_);
    cardLayout_->addWidget(hint_);
    cardLayout_->addWidget(correctAnswer_);
    // The hint and the answer start hidden until showQuestion or showCorrectAnswer gives them
    // text.
    hint_->hide();
    correctAnswer_->hide();
}

void QuestionCard::showQuestion(const Question& question, const std::optional<QString>& questionText)
{
    // Each question gets a new QuestionImage. Deleting the old one aborts any download it still
    // has running, and on the first call image_ is null, so the delete does nothing.
    delete image_;
    // A question without a picture passes an empty reference, and the new widget then stays
    // hidden.
    image_ = new QuestionImage(question.image.value_or(QString()), cardLayout_->parentWidget());
    // The picture sits under the speaker button and above the question text.
    cardLayout_->insertWidget(speaker_ ? 1 : 0, image_);

    // Kinds that pass nullopt get an empty, hidden question line.
    questionText_->setVisible(questionText.has_value());
    questionText_->setText(questionText.value_or(QString()));
    questionText_->setAccessibleName(questionText.value_or(QString()));

    // The localized prefix is added only to a non-empty hint. An empty hint leaves the line with
    // no text and hidden.
    const QString hint = question.hint.isEmpty()
                             ? QString()
                             : LocalizationService::instance().getString(QStringLiteral("hint_prefix")) + question.hint;
    hint_->setText(hint);
    hint_->setAccessibleName(hint);
    hint_->setVisible(!question.hint.isEmpty());
    // Clears the answer line, so the previous question's answer is not shown with the new one.
    showCorrectAnswer(std::nullopt);
}

void QuestionCard::showCorrectAnswer(const std::optional<QString>& answer)
{
    // The answer is written into the line only while it is revealed: a hidden label is still
    // part of the accessibility tree, where a screen reader could read the answer out.
    const QString text = answer ? LocalizationService::instance().getString(QStringLiteral("correct_answer_prefix")) + *answer
                                : QString();
    // An answer that is present but empty still shows the prefix on its own.
    correctAnswer_->setText(text);
    correctAnswer_->setAccessibleName(text);
    correctAnswer_->setVisible(answer.has_value());
}
