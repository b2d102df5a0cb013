/*
 * Builds a card for one dictionary definition as a vertical stack: a header row, then one block
 * per entry of definition.tr. The header holds the word (up to three lines), optional bracketed
 * tags for pos and gen (up to two lines each), a stretch and a speaker button. Each block holds
 * the translation text with an optional bracketed ts label, then indented synonyms and meanings
 * lines when their lists are non-empty. Speaker buttons only emit speakRequested with the text
 * they were made for; speaking is left to whoever listens.
 */
#include "widgets/definition_card.h"

#include "app_theme.h"
#include "services/localization_service.h"
#include "utils/icon_mapper.h"
#include "widgets/clamped_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kIconSize = 22;

// Looks a UI string up by key in the current localisation.
QString uiString(const char* key) { return LocalizationService::instance().getString(QString::fromUtf8(key)); }

QLabel* makeLabel(const QString& text, const QString& objectName, const QString& style)
{
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(style);
    return label;
}

// Joins the text members of any records, e.g. records "big" and "large" give "big, large"; an
// empty list gives an empty string.
template <typename Record>
QString joinedTexts(const QList<Record>& records)
{
    QStringList texts;
    texts.reserve(records.size());
    for (const Record& record : records)
        texts.append(record.text);
    return texts.join(QStringLiteral(", "));
}
}  // namespace

DefinitionCard::DefinitionCard(const Definition& definition, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("definitionCard"));
    setProperty("card", true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    // Layout spacing is zero, so the only gaps are the explicit 8 after the header and 4 after
    // each translation block.
    layout->setSpacing(0);
    addHeader(layout, definition);
    layout->addSpacing(8);
    for (const Translation& translation : definition.tr) {
        addTranslation(layout, translation);
        layout->addSpacing(4);
    }
}

QToolButton* DefinitionCard::makeSpeakerButton(const QString& text, const QString& accessibleName,
                                               const QString& objectName)
{
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setIcon(IconMapper::uiIcon(QStringLiteral("volume_up"), AppTheme::kPrimary, kIconSize));
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setToolTip(accessibleName);
    button->setAccessibleName(accessibleName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoRaise(true);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 18px; padding: 7px; }"
                                         "QToolButton:hover { background: rgba(33,150,243,30); }"
                                         "QToolButton:focus { background: rgba(33,150,243,60); }"));
    // text is captured by value, so the button always asks for the text it was built with.
    connect(button, &QToolButton::clicked, this, [this, text] { Q_EMIT speakRequested(text); });
    return button;
}

void DefinitionCard::addHeader(QVBoxLayout* layout, const Definition& definition)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // Because ClampedLabel asks for its full one-line width, the word and the tags share the row
    // and wrap only when the row is too narrow.
    auto* word = new ClampedLabel(definition.text, 3);
    word->setObjectName(QStringLiteral("definitionText"));
    word->setStyleSheet(QStringLiteral("font-size: 24px;"));
    row->addWidget(word, 0, Qt::AlignVCenter);
    const auto addTag = [row](const QString& text, const QString& objectName) {
        row->addSpacing(8);
        auto* tag = new ClampedLabel(text, 2);
        tag->setObjectName(objectName);
        tag->setStyleSheet(QStringLiteral("font-style: italic;"));
        row->addWidget(tag, 0, Qt::AlignVCenter);
    };
    // pos and gen are tested and dereferenced like optionals. Each one present adds a tag of the
    // form "[label: value]" after 8 pixels of spacing.
    if (definition.pos)
        addTag(QLatin1Char('[') + uiString("dictionary_part_of_speech") + QStringLiteral(": ") + *definition.pos
                   + QLatin1Char(']'),
               QStringLiteral("partOfSpeech"));
    if (definition.gen)
        addTag(QLatin1Char('[') + uiString("dictionary_gender") + QStringLiteral(": ") + *definition.gen
                   + QLatin1Char(']'),
               QStringLiteral("gender"));
    // The stretch pushes the speaker button to the right edge, whatever the widths of the labels.
    row->addStretch(1);
    row->addSpacing(4);
    row->addWidget(makeSpeakerButton(definition.text, QStringLiteral("Speak ") + definition.text,
                                     QStringLiteral("speakWordButton")),
                   0, Qt::AlignVCenter);
    layout->addLayout(row);
}

void DefinitionCard::addTranslation(QVBoxLayout* layout, const Translation& translation)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // kNoLimit lets the translation and ts labels wrap over as many lines as they need.
    auto* text = new ClampedLabel(uiString("dictionary_translation") + QStringLiteral(": ") + translation.text,
                                  ClampedLabel::kNoLimit);
    text->setObjectName(QStringLiteral("translation"));
    text->setStyleSheet(QStringLiteral("font-weight: bold;"));
    row->addWidget(text);
    if (translation.ts) {
        auto* transcription = new ClampedLabel(QStringLiteral("[/") + *translation.ts + QStringLiteral("/]"),
                                               ClampedLabel::kNoLimit);
        transcription->setObjectName(QStringLiteral("transcription"));
        row->addWidget(transcription);
    }
    row->addStretch(1);
    layout->addLayout(row);

    if (!translation.syn.isEmpty()) {
        // Synonyms use a plain word-wrapped QLabel, indented 16 pixels, and get no speaker button.
        QLabel* synonyms = makeLabel(uiString("dictionary_synonyms") + QStringLiteral(": ") + joinedTexts(translation.syn),
                                     QStringLiteral("synonyms"), QStringLiteral("font-style: italic;"));
        synonyms->setContentsMargins(16, 0, 0, 0);
        layout->addWidget(synonyms);
    }
    if (!translation.mean.isEmpty()) {
        // The joined meanings are both shown and spoken, so the button reads them out as one text.
        const QString meanings = joinedTexts(translation.mean);
        auto* meaningRow = new QHBoxLayout;
        meaningRow->setContentsMargins(16, 0, 0, 0);
        meaningRow->setSpacing(4);
        auto* text = new ClampedLabel(uiString("dictionary_meanings") + QStringLiteral(": ") + meanings,
                                      ClampedLabel::kNoLimit);
        text->setObjectName(QStringLiteral("meanings"));
        text->setStyleSheet(QStringLiteral("font-style: italic;"));
        meaningRow->addWidget(text, 0, Qt::AlignVCenter);
        meaningRow->addWidget(makeSpeakerButton(meanings, QStringLiteral("Speak ") + meanings,
                                                QStringLiteral("speakMeaningsButton")),
                              0, Qt::AlignVCenter);
        meaningRow->addStretch(1);
        layout->addLayout(meaningRow);
    }
}
