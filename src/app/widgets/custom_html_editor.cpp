/*
 * Ties an HTML source field to a toolbar and a rendered preview. Toolbar buttons ask
 * HtmlSourceEdit for a TextEdit computed from text_ and selection(), and applyEdit() writes it
 * through a text cursor. textChanged then refreshes text_ and renderedText_, and notifyOwner()
 * passes the whole text to the owner's callback. The preview is laid out only while its tab is
 * current and only when its text has changed. hasHadCaret_ decides whether edits target the
 * selection or the end of the text, and applyingEdit_ keeps one toolbar edit to a single owner
 * notification.
 */
#include "widgets/custom_html_editor.h"

#include "app_theme.h"
#include "models/lesson.h"
#include "services/audio_player_service.h"
#include "services/lesson_audio_folder.h"
#include "services/lesson_audio_usage.h"
#include "services/localization_service.h"
#include "services/tts_service.h"
#include "utils/icon_mapper.h"
#include "widgets/flow_layout.h"
#include "widgets/mp3_files_dialog.h"
#include "widgets/navigator.h"
#include "widgets/rich_text_view.h"
#include "widgets/text_input_dialog.h"

#include <QEvent>
#include <algorithm>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The text as written: QTextDocument keeps paragraph separators and would turn non-breaking
// spaces into plain ones in toPlainText(); the raw text keeps them.
QString fieldText(const QPlainTextEdit* field)
{
    QString text = field->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}
}  // namespace

CustomHtmlEditor::CustomHtmlEditor(const QString& initialHtml, const QString& locale, ChangeCallback onChanged,
                                   const QString& lessonFileLocation, QWidget* parent)
    : QWidget(parent), locale_(locale), onChanged_(std::move(onChanged)), lessonFileLocation_(lessonFileLocation),
      tabs_(new QTabWidget(this)), source_(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("customHtmlEditor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tabs_->setObjectName(QStringLiteral("contentTabs"));
    tabs_->setDocumentMode(true);
    tabs_->tabBar()->setDrawBase(false);
    // In the dark theme the selected tab uses a fixed light colour instead of kPrimaryDark. %1 and
    // %2 below take the secondary text colour and this colour.
    const QColor selected = AppTheme::isDark() ? QColor(0x90, 0xCA, 0xF9) : AppTheme::kPrimaryDark;
    tabs_->setStyleSheet(QStringLiteral(
        "QTabWidget#contentTabs::pane { border: none; }"
        "QTabWidget#contentTabs QTabBar::tab { background: transparent; color: %1; border: none; "
        "border-bottom: 2px solid transparent; padding: 8px 20px; font-weight: 500; }"
        "QTabWidget#contentTabs QTabBar::tab:selected { color: %2; border-bottom: 2px solid %2; }"
        "QTabWidget#contentTabs QTabBar::tab:hover { background: rgba(128,128,128,30); }")
                             .arg(AppTheme::secondaryTextColor().name(), selected.name()));
    // The edit tab must stay at index 0 and the preview at index 1, because onTextChanged() and
    // refreshPreview() test currentIndex() against 1. buildEditTab() also gives source_, created
    // without a parent, its place in the tab.
    tabs_->addTab(buildEditTab(), QStringLiteral("Edit"));
    tabs_->addTab(buildPreviewTab(), QStringLiteral("View Rendered"));
    layout->addWidget(tabs_);

    // The initial text is set before textChanged is connected, so it does not reach the owner;
    // text_ and renderedText_ are filled here by hand instead.
    source_->setPlainText(initialHtml);
    text_ = fieldText(source_);
    renderedText_ = text_;
    connect(source_, &QPlainTextEdit::textChanged, this, &CustomHtmlEditor::onTextChanged);
    // Caret and selection moves reach the owner only while the field has focus and no toolbar edit
    // is running. Moves made by applyEdit() or while the field is unfocused stay silent.
    connect(source_, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!applyingEdit_ && source_->hasFocus())
            notifyOwner();
    });
    connect(source_, &QPlainTextEdit::selectionChanged, this, [this] {
        if (!applyingEdit_ && source_->hasFocus())
            notifyOwner();
    });
    // The preview renders when its tab becomes current; switching to the edit tab costs nothing
    // because refreshPreview() returns early.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { refreshPreview(); });
}

QWidget* CustomHtmlEditor::buildEditTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("editTab"));
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    auto* toolbar = new QWidget(tab);
    toolbar->setObjectName(QStringLiteral("contentToolbar"));
    toolbar->setAccessibleName(QStringLiteral("Formatting"));
    auto* flow = new FlowLayout(toolbar, 4);
    flow->setContentsMargins(0, 0, 0, 0);
    using Edit = HtmlSourceEdit;
    addToolbarButton(flow, QStringLiteral("ttsButton"), QStringLiteral("volume_up"), QStringLiteral("Insert TTS word"),
                     [this] { showTtsDialog(); });
    addToolbarButton(flow, QStringLiteral("mp3Button"), QStringLiteral("music_note"), QStringLiteral("Insert MP3 clip"),
                     [this] { showMp3Dialog(); });
    addToolbarButton(flow, QStringLiteral("boldButton"), QStringLiteral("format_bold"), QStringLiteral("Bold"),
                     [this] { insertTemplate(Edit::kBold); });
    addToolbarButton(flow, QStringLiteral("italicButton"), QStringLiteral("format_italic"), QStringLiteral("Italic"),
                     [this] { insertTemplate(Edit::kItalic); });
    addToolbarButton(flow, QStringLiteral("alignLeftButton"), QStringLiteral("format_align_left"),
                     QStringLiteral("Align left"), [this] { insertTemplate(Edit::kAlignLeft); });
    addToolbarButton(flow, QStringLiteral("alignCenterButton"), QStringLiteral("format_align_center"),
                     QStringLiteral("Align centre"), [this] { insertTemplate(Edit::kAlignCenter); });
    addToolbarButton(flow, QStringLiteral("alignRightButton"), QStringLiteral("format_align_right"),
                     QStringLiteral("Align right"), [this] { insertTemplate(Edit::kAlignRight); });
    addToolbarButton(flow, QStringLiteral("textColorButton"), QStringLiteral("format_color_text"),
                     QStringLiteral("Red text"), [this] {
                         applyEdit(Edit::toggleWrapper(text_, selection(), Edit::kTextColorOpening, Edit::kSpanClosing));
                     });
    addToolbarButton(flow, QStringLiteral("highlightButton"), QStringLiteral("format_color_fill"),
                     QStringLiteral("Yellow highlight"), [this] {
                         applyEdit(Edit::toggleWrapper(text_, selection(), Edit::kHighlightOpening, Edit::kSpanClosing));
                     });
    addToolbarButton(flow, QStringLiteral("bulletedListButton"), QStringLiteral("format_list_bulleted"),
                     QStringLiteral("Bulleted list"),
                     [this] { applyEdit(Edit::toggleList(text_, selection(), Edit::kBulletedList)); });
    addToolbarButton(flow, QStringLiteral("numberedListButton"), QStringLiteral("format_list_numbered"),
                     QStringLiteral("Numbered list"),
                     [this] { applyEdit(Edit::toggleList(text_, selection(), Edit::kNumberedList)); });
    column->addWidget(toolbar);

    source_->setParent(tab);
    source_->setObjectName(QStringLiteral("htmlSourceField"));
    source_->setAccessibleName(QStringLiteral("HTML content"));
    source_->setPlaceholderText(QStringLiteral("Type your HTML content here..."));
    // Tab moves focus instead of inserting a tab character into the source.
    source_->setTabChangesFocus(true);
    source_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(14);
    source_->setFont(mono);
    // The filter lets eventFilter() notice the field's first focus or click, which sets
    // hasHadCaret_.
    source_->installEventFilter(this);
    column->addWidget(source_, 1);
    return tab;
}

QWidget* CustomHtmlEditor::buildPreviewTab()
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("previewTab"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("previewPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 12, 4, 12);
    column->setAlignment(Qt::AlignTop);
    // The same view, with the same options, as the content of the lesson screen.
    preview_ = new RichTextView(QString(), RichTextView::Options{}, page);
    preview_->setObjectName(QStringLiteral("renderedContent"));
    preview_->setAccessibleName(QStringLiteral("Rendered content"));
    // Speech words are spoken in the teaching language and clips play through the shared player,
    // as on the lesson screen.
    connect(preview_, &RichTextView::ttsActivated, this, [](const QString& word) {
        TtsService::instance().speak(word, LocalizationService::instance().teachingLanguage());
    });
    connect(preview_, &RichTextView::mp3Activated, this,
            [](const QString& source) { AudioPlayerService::instance().play(source); });
    column->addWidget(preview_);
    scroll->setWidget(page);
    return scroll;
}

void CustomHtmlEditor::addToolbarButton(QLayout* toolbar, const QString& objectName, const QString& icon,
                                        const QString& name, const std::function<void()>& action)
{
    auto* button = new QToolButton(toolbar->parentWidget());
    button->setObjectName(objectName);
    button->setIcon(IconMapper::uiIcon(icon, AppTheme::textColor(), 24));
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(36, 36);
    button->setAutoRaise(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setCursor(Qt::PointingHandCursor);
    // Clicking must leave the caret and selection of the source field where they are.
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 18px; background: transparent; }"
                                         "QToolButton:hover, QToolButton:focus { background: rgba(128,128,128,50); }"));
    connect(button, &QToolButton::clicked, this, action);
    toolbar->addWidget(button);
}

QToolButton* CustomHtmlEditor::toolbarButton(const QString& objectName) const
{
    return findChild<QToolButton*>(objectName);
}

bool CustomHtmlEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Focus or a mouse press on the field marks it as having had the caret; from then on,
    // selection() reports the cursor.
    if (watched == source_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
        hasHadCaret_ = true;
    return QWidget::eventFilter(watched, event);
}

TextSelection CustomHtmlEditor::selection() const
{
    // A field that has never been focused or clicked reports no selection, so HtmlSourceEdit
    // places the markup at the end.
    if (!hasHadCaret_)
        return TextSelection::none();
    const QTextCursor cursor = source_->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

void CustomHtmlEditor::insertTemplate(const QString& templ)
{
    applyEdit(HtmlSourceEdit::insertTemplate(text_, selection(), templ));
}

void CustomHtmlEditor::applyEdit(const std::optional<TextEdit>& edit)
{
    // An empty optional leaves the text, the caret and the owner untouched.
    if (!edit)
        return;
    // applyingEdit_ silences the textChanged and cursor handlers while the cursor replaces
    // from..to. Because insertText goes onto the document's undo stack, Ctrl+Z reverts the edit.
    applyingEdit_ = true;
    QTextCursor cursor(source_->document());
    cursor.setPosition(edit->from);
    cursor.setPosition(edit->to, QTextCursor::KeepAnchor);
    cursor.insertText(edit->replacement);
    applyingEdit_ = false;
    // By this point onTextChanged() has refreshed text_, so the caret is clamped to the new
    // length. The caret lands collapsed at selection.start and focus returns to the field. Without
    // a selection, hasHadCaret_ is cleared, so the next toolbar edit targets the end again.
    if (edit->selection.isValid()) {
        QTextCursor caret = source_->textCursor();
        caret.setPosition(std::min(edit->selection.start, static_cast<int>(text_.size())));
        source_->setTextCursor(caret);
        source_->setFocus(Qt::OtherFocusReason);
    } else {
        hasHadCaret_ = false;
    }
    // One notification covers the whole edit, sent once text_ and the caret are final.
    notifyOwner();
}

void CustomHtmlEditor::onTextChanged()
{
    // Every text change, typed or applied, refreshes both copies; the preview is redrawn only if
    // it is the current tab.
    text_ = fieldText(source_);
    renderedText_ = text_;
    if (tabs_->currentIndex() == 1)
        refreshPreview();
    // During applyEdit() the owner is told once, at the end of the edit, instead of here.
    if (!applyingEdit_)
        notifyOwner();
}

void CustomHtmlEditor::notifyOwner()
{
    if (onChanged_)
        onChanged_(text_);
}

// The preview is laid out only while it is shown: a long lesson costs the document a moment,
// which typing in the source field should not pay on every key.
void CustomHtmlEditor::refreshPreview()
{
    // previewShows_ starts empty, so the first visit renders unless the text is also empty, which
    // matches the empty view built in buildPreviewTab().
    if (tabs_->currentIndex() != 1 || previewShows_ == renderedText_)
        return;
    preview_->setHtml(renderedText_);
    previewShows_ = renderedText_;
}

void CustomHtmlEditor::setInitialHtml(const QString& html)
{
    // An equal text is left alone, which keeps the caret and the undo history. A different text
    // goes through setPlainText(), which clears the undo history and, via onTextChanged(),
    // notifies the owner.
    if (html == text_)
        return;
    source_->setPlainText(html);
}

QWidget* CustomHtmlEditor::messageScreen() const
{
    QWidget* screen = const_cast<CustomHtmlEditor*>(this);
    // Climbs to the ancestor directly below a Navigator, or to the top-level widget when there is
    // none; the MP3 dialog gets this widget as its message screen.
    while (screen->parentWidget() && !qobject_cast<Navigator*>(screen->parentWidget()))
        screen = screen->parentWidget();
    return screen;
}

void CustomHtmlEditor::showTtsDialog()
{
    auto* dialog = new TextInputDialog(QStringLiteral("Insert TTS Tag"), QStringLiteral("Word for TTS"),
                                       QStringLiteral("Insert"), this);
    dialog->setObjectName(QStringLiteral("ttsDialog"));
    // An empty word inserts nothing. open() shows the dialog without blocking, so the insertion
    // happens only when textEntered arrives.
    connect(dialog, &TextInputDialog::textEntered, this, [this](const QString& word) {
        if (!word.isEmpty())
            insertTemplate(HtmlSourceEdit::ttsTemplate(word));
    });
    dialog->open();
}

void CustomHtmlEditor::showMp3Dialog()
{
    // The folder comes from the lesson's file location and the localisation's custom base path.
    // usersOf() is handed to the dialog so it can ask where a clip is still played.
    LessonAudioFolder folder(lessonFileLocation_, LocalizationService::instance().customBasePath());
    auto* dialog = new Mp3FilesDialog(std::move(folder), locale_,
                                      [this](const QString& reference) { return usersOf(reference); }, messageScreen(),
                                      this);
    connect(dialog, &Mp3FilesDialog::referenceChosen, this, [this](const QString& reference) {
        if (!reference.isEmpty())
            insertTemplate(HtmlSourceEdit::mp3Template(reference));
    });
    dialog->open();
}

// Where lesson data of the open locale still plays a clip: this editor's text, and every other
// lesson in the store (content, buttons, tables, cards and stories alike).
QStringList CustomHtmlEditor::usersOf(const QString& reference) const
{
    QStringList users;
    // A plain substring test checks both the raw reference and its attribute-escaped form, since
    // the source may hold either. The store's lessons are added from LessonAudioUsage.
    if (text_.contains(reference) || text_.contains(HtmlSourceEdit::escapeAttribute(reference)))
        users.append(QStringLiteral("this lesson's content"));
    return users + LessonAudioUsage::lessonsPlaying(reference, lessonFileLocation_);
}
