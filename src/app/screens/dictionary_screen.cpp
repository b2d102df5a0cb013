/*
 * The dictionary look-up screen. The word field's search action, Return and the look-up button all
 * hand the typed word to _lookupWord. That method clears the previous outcome and shows a busy
 * bar, then either asks DictionaryService online when the lesson set has a dictionary key, or
 * reads an offline dictionary for the language pair at once. Online results come back later
 * through showAnswer or showFailure. Every path ends by clearing busy_ and calling render, which
 * swaps the one widget under the button for a new one built from busy_, error_, answer_ and
 * offlineSource_.
 */
#include "screens/dictionary_screen.h"

#include "app_theme.h"
#include "services/dictionary_service.h"
#include "services/localization_service.h"
#include "services/offline_dictionary.h"
#include "services/tts_service.h"
#include "utils/icon_mapper.h"
#include "widgets/app_bar.h"
#include "widgets/definition_card.h"
#include "widgets/navigator.h"

#include <QAction>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace {
// The error shown when there is no key and forPair finds no dictionary for the pair; makeErrorText
// puts "Error: " in front of it.
const QString kNoKey = QStringLiteral("Dictionary API key not configured.");

// Turns the UTF-8 key into a QString and returns that key's text from the localization store.
QString uiString(const char* key) { return LocalizationService::instance().getString(QString::fromUtf8(key)); }

// In the dark theme the red is lighter, so the error label stays readable on the dark background.
QColor errorColor() { return AppTheme::isDark() ? QColor(0xEF, 0x9A, 0x9A) : AppTheme::kError; }

// The taught language's code; empty when the lesson set's "teaching" string is no text (a look-up
// then reports that).
QString teachingCode()
{
    // Any std::exception from the code look-up is caught here, so building the "Querying Language"
    // label never throws. _lookupWord asks again through languagePair and shows that failure as an
    // error.
    try {
        return DictionaryService::teachingLanguageCode(LocalizationService::instance().teachingLanguage());
    } catch (const std::exception&) {
        return {};
    }
}

// Plain text means messages and definitions with markup characters appear as typed; word wrap
// keeps long errors inside the column. An empty style leaves the label's default look.
QLabel* makeText(const QString& text, const QString& objectName, const QString& style)
{
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}
}  // namespace

// Builds the screen from the top down: the app bar with its back button, then a column with 16-px
// padding. The column holds the querying-language label, the labelled word field, the button and
// resultArea_. The final render() runs with no state set, so nothing appears under the button
// until the first look-up.
DictionaryScreen::DictionaryScreen(QWidget* parent)
    : QWidget(parent), appBar_(new AppBar(uiString("dictionary_title"), this)), wordField_(new QLineEdit(this)),
      lookUpButton_(new QPushButton(uiString("look_up_button"), this)), resultArea_(new QVBoxLayout),
      service_(new DictionaryService(this))
{
    setObjectName(QStringLiteral("dictionaryScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    appBar_->showBackButton();
    connect(appBar_, &AppBar::backRequested, this, [this] { Navigator::of(this)->goBack(); });
    layout->addWidget(appBar_);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    const LocalizationService& store = LocalizationService::instance();
    // The language name is computed once, at construction, from teachingCode().
    column->addWidget(makeText(QStringLiteral("Querying Language: ") + store.getFullLanguageName(teachingCode()),
                               QStringLiteral("queryingLanguage"), QStringLiteral("font-style: italic; font-size: 16px;")));
    column->addSpacing(16);

    auto* fieldLabel = makeText(QStringLiteral("Enter word"), QStringLiteral("wordFieldLabel"), QString());
    fieldLabel->setProperty("secondary", true);
    fieldLabel->setBuddy(wordField_);
    column->addWidget(fieldLabel);
    column->addSpacing(4);
    wordField_->setObjectName(QStringLiteral("wordField"));
    wordField_->setAccessibleName(QStringLiteral("Enter word"));
    wordField_->setMinimumHeight(40);
    wordField_->setStyleSheet(QStringLiteral("QLineEdit { padding: 4px 8px; font-size: 16px; }"));
    // The icon uses the secondary text colour, like the field's label.
    QAction* search = wordField_->addAction(IconMapper::uiIcon(QStringLiteral("search"), AppTheme::secondaryTextColor()),
                                            QLineEdit::TrailingPosition);
    search->setText(QStringLiteral("Search"));
    search->setToolTip(QStringLiteral("Search"));
    // The field draws the action as a tool button of its own; it gets a name like every control.
    for (QToolButton* button : wordField_->findChildren<QToolButton*>()) {
        // The line edit may own more than one tool button; only the one whose default action is
        // the search action gets the name, accessible name and cursor.
        if (button->defaultAction() == search) {
            button->setObjectName(QStringLiteral("searchButton"));
            button->setAccessibleName(QStringLiteral("Search"));
            button->setCursor(Qt::PointingHandCursor);
        }
    }
    // All three triggers pass the field's current text without trimming. Return in an empty field
    // does nothing, but "  " is looked up as typed.
    connect(search, &QAction::triggered, this, [this] { _lookupWord(wordField_->text()); });
    connect(wordField_, &QLineEdit::returnPressed, this, [this] { _lookupWord(wordField_->text()); });
    column->addWidget(wordField_);
    column->addSpacing(16);

    lookUpButton_->setObjectName(QStringLiteral("lookUpButton"));
    lookUpButton_->setAccessibleName(lookUpButton_->text());
    lookUpButton_->setCursor(Qt::PointingHandCursor);
    connect(lookUpButton_, &QPushButton::clicked, this, [this] { _lookupWord(wordField_->text()); });
    column->addWidget(lookUpButton_, 0, Qt::AlignLeft);
    column->addSpacing(16);

    resultArea_->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the result area all the height left under the button.
    column->addLayout(resultArea_, 1);
    layout->addLayout(column, 1);

    // The service answers asynchronously; these two connections are how online results and
    // failures reach the screen.
    connect(service_, &DictionaryService::answered, this, &DictionaryScreen::showAnswer);
    connect(service_, &DictionaryService::failed, this, &DictionaryScreen::showFailure);
    render();
}

void DictionaryScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // After the navigator has given the focus to the screen's first control: typing starts at once.
    QTimer::singleShot(0, wordField_, [field = wordField_] { field->setFocus(Qt::OtherFocusReason); });
}

// Clears the last answer, error and offline source, and draws the busy bar before any work starts.
// In the offline path lookUpOffline replaces the bar before this call returns, so it stays up only
// while an online request is pending.
void DictionaryScreen::_lookupWord(const QString& word)
{
    if (word.isEmpty())
        return;
    busy_ = true;
    error_.reset();
    answer_.reset();
    offlineSource_.reset();
    render();

    QString languagePair;
    QString key;
    try {
        const LocalizationService& store = LocalizationService::instance();
        // languagePair and dictionaryApiKey are read together. A throw from either one skips the
        // look-up entirely and becomes the error text through showFailure, which also clears
        // busy_.
        languagePair = DictionaryService::languagePair(store.teachingLanguage());
        key = store.dictionaryApiKey();
    } catch (const std::exception& failure) {
        // A "teaching" string of the wrong type in the lesson set.
        showFailure(QString::fromUtf8(failure.what()));
        return;
    }
    // Without a key the look-up never goes online: an offline dictionary, or the kNoKey error,
    // answers in the same call.
    if (key.isEmpty()) {
        lookUpOffline(word, languagePair);
        return;
    }
    // busy_ stays true until the service emits answered or failed.
    service_->lookupWord(key, word, languagePair);
}

// forPair returns a null pointer when no dictionary exists for the pair, and that gives the kNoKey
// error. On success, offlineSource_ gets the dictionary's short name, and makeDefinitionList shows
// the "Offline dictionary" note for it. An exception from opening or searching the dictionary
// becomes the error text. Either way busy_ ends and the area is redrawn.
void DictionaryScreen::lookUpOffline(const QString& word, const QString& languagePair)
{
    try {
        if (const std::shared_ptr<OfflineDictionary> dictionary = OfflineDictionary::forPair(languagePair)) {
            answer_ = dictionary->lookup(word);
            offlineSource_ = dictionary->shortName();
            qInfo().noquote() << "Info: Offline dictionary" << languagePair << "gave" << answer_->def.size()
                              << "definitions";
        } else {
            error_ = kNoKey;
        }
    } catch (const std::exception& failure) {
        error_ = QString::fromUtf8(failure.what());
    }
    busy_ = false;
    render();
}

// The JSON is turned into a DictionaryResponse. A parse exception leaves answer_ empty (it was
// reset in _lookupWord) and sets error_. If only the console line throws, answer_ is already set,
// but render checks error_ first, so the error is shown.
void DictionaryScreen::showAnswer(const Json& answer)
{
    try {
        answer_ = DictionaryResponse::fromJson(answer);
        qInfo().noquote() << DictionaryService::consoleLine(answer);
    } catch (const std::exception& failure) {
        error_ = QString::fromUtf8(failure.what());
    }
    busy_ = false;
    render();
}

// Takes failures from the service and from the language-pair step in _lookupWord. answer_ was
// already cleared when the look-up started.
void DictionaryScreen::showFailure(const QString& errorText)
{
    error_ = errorText;
    busy_ = false;
    render();
}

void DictionaryScreen::render()
{
    if (result_) {
        // Out of sight and out of the screen's children at once; deleted once the event that
        // led here (possibly a click inside it) is over.
        resultArea_->removeWidget(result_);
        result_->hide();
        result_->setParent(nullptr);
        result_->deleteLater();
        result_ = nullptr;
    }
    // The order decides which state wins: busy, then error, then an answer with definitions
    // (cards), then an answer with none (the "no definitions" text). With nothing set, result_
    // stays null and the area is blank.
    if (busy_)
        result_ = makeBusyIndicator();
    else if (error_)
        result_ = makeErrorText();
    else if (answer_ && !answer_->def.isEmpty())
        result_ = makeDefinitionList();
    else if (answer_) {
        QLabel* none = makeText(uiString("no_definitions_found"), QStringLiteral("noDefinitions"), QStringLiteral("font-size: 16px;"));
        // Right under the button, where the cards would start, not in the middle of the empty area.
        none->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        result_ = none;
    }
    // Stretch 1 lets the result fill the area. The busy and error holders end in a stretch, so
    // their content sits at the top.
    if (result_)
        resultArea_->addWidget(result_, 1);
}

// A 4-px indeterminate bar in the theme's progress colours, on top of a stretch.
QWidget* DictionaryScreen::makeBusyIndicator() const
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("busyIndicator"));
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 8, 0, 0);
    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("busyBar"));
    // A range of 0 to 0 makes QProgressBar show a busy animation instead of a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    bar->setAccessibleName(QStringLiteral("Looking up"));
    bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 2px; }"
                                      "QProgressBar::chunk { background: %2; border-radius: 2px; }")
                           .arg(AppTheme::colors().progressTrack.name(), AppTheme::colors().progress.name()));
    layout->addWidget(bar);
    layout->addStretch(1);
    return holder;
}

// The message can be selected with the mouse, so it can be copied; the stretch below keeps it at
// the top.
QWidget* DictionaryScreen::makeErrorText() const
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* text = makeText(QStringLiteral("Error: ") + *error_, QStringLiteral("errorText"),
                            QStringLiteral("color: %1; font-size: 16px;").arg(errorColor().name()));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);
    layout->addStretch(1);
    return holder;
}

// An optional "Offline dictionary" note, with the source description as its tooltip and accessible
// description, sits above a scroll area of cards. For example, 250 definitions give 100 cards and
// "Showing the first 100 of 250 definitions."; exactly 100 give 100 cards and no note.
QWidget* DictionaryScreen::makeDefinitionList()
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (offlineSource_) {
        QLabel* source = makeText(QStringLiteral("Offline dictionary"), QStringLiteral("offlineSource"),
                                  QStringLiteral("font-size: 12px;"));
        source->setProperty("secondary", true);
        source->setToolTip(*offlineSource_);
        source->setAccessibleDescription(*offlineSource_);
        layout->addWidget(source);
    }

    auto* cards = new QWidget;
    cards->setObjectName(QStringLiteral("definitionCards"));
    auto* cardLayout = new QVBoxLayout(cards);
    cardLayout->setContentsMargins(0, 8, 4, 8);
    cardLayout->setSpacing(16);  // 8 above and below each card
    const QList<Definition>& definitions = answer_->def;
    // The cap is kMaxCards; any definitions past it are only counted in the note below the cards.
    const qsizetype shown = qMin<qsizetype>(definitions.size(), kMaxCards);
    for (qsizetype i = 0; i < shown; ++i) {
        auto* card = new DefinitionCard(definitions[i], cards);
        // Each card's speak request goes straight to the shared TTS service with the text the card
        // provides.
        connect(card, &DefinitionCard::speakRequested, this, [](const QString& text) { TtsService::instance().speak(text); });
        cardLayout->addWidget(card);
    }
    if (definitions.size() > shown) {
        QLabel* more = makeText(QStringLiteral("Showing the first %1 of %2 definitions.").arg(shown).arg(definitions.size()),
                                QStringLiteral("moreDefinitions"), QString());
        more->setProperty("secondary", true);
        cardLayout->addWidget(more);
    }
    cardLayout->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("definitionList"));
    // widgetResizable sizes the cards widget to the viewport's width, and the horizontal space is
    // not scrolled.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(cards);
    // The object-name selector keeps the transparent background on the container only, so it does
    // not spread to the cards inside.
    cards->setStyleSheet(QStringLiteral("QWidget#definitionCards { background: transparent; }"));
    layout->addWidget(scroll, 1);
    return holder;
}
