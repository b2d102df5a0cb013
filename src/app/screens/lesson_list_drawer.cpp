/*
 * Builds the home screen's side menu under a purple header that shows the app title and total
 * progress. rebuild() is the only public way to fill it. It calls clear(), then adds the header,
 * the navigation entries, the study aids present in the lesson set, and a collapsible group of
 * lesson set actions, in that order. Each entry's click becomes one of the class's request
 * signals, most of them after closing the drawer, and the owning screen acts on those signals.
 * Only the options group's expanded state is kept between rebuilds, in a member.
 */
#include "screens/lesson_list_drawer.h"

#include "app_theme.h"
#include "services/localization_service.h"
#include "widgets/concealable_widget.h"
#include "widgets/drawer_entry.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Used only as the header's background; the header text is drawn white on it.
const QColor kDeepPurple(0x45, 0x27, 0xA0);
// Red and orange in the theme's shades that stay readable on the menu's background.
QColor red() { return AppTheme::colors().errorText; }
QColor orange() { return AppTheme::colors().warningText; }

// Converts the C-string key to a QString and asks the localization service for the text; every
// translated label in the menu goes through here.
QString uiString(const char* key)
{
    return LocalizationService::instance().getString(QString::fromUtf8(key));
}
}  // namespace

LessonListDrawer::LessonListDrawer(QWidget* screen) : SideDrawer(screen)
{
    setObjectName(QStringLiteral("lessonListDrawer"));
}

QWidget* LessonListDrawer::addEntry(const QString& iconName, const QString& label, const QString& objectName,
                                    const QColor& color)
{
    // The entry is created without a parent, and adding it to the content layout reparents it to
    // the layout's widget. Callers get a plain QWidget and cast it back to DrawerEntry to reach
    // its clicked signal.
    auto* entry = new DrawerEntry(iconName, label, objectName, nullptr, color);
    contentLayout()->addWidget(entry);
    return entry;
}

void LessonListDrawer::addDivider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: rgba(128,128,128,80);"));
    contentLayout()->addWidget(line);
}

void LessonListDrawer::addHeader(const State& state)
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("drawerHeader"));
    // Without this attribute a plain QWidget does not paint its style sheet background, so the
    // purple would not show.
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("QWidget#drawerHeader { background: %1; }").arg(kDeepPurple.name()));
    header->setMinimumHeight(140);
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(16, 16, 16, 16);
    // The stretch sits above the labels, so within the 140-pixel minimum height the title and
    // progress line are pushed to the bottom of the header.
    layout->addStretch(1);
    auto* title = new QLabel(LocalizationService::instance().appTitle(), header);
    title->setObjectName(QStringLiteral("drawerTitle"));
    title->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 24px;"));
    title->setWordWrap(true);
    layout->addWidget(title);
    // With totalScore 3 and totalPossible 10 this reads "Total Progress: 3 / 10".
    auto* progress = new QLabel(
        QStringLiteral("Total Progress: %1 / %2").arg(state.totalScore).arg(state.totalPossible), header);
    progress->setObjectName(QStringLiteral("drawerProgress"));
    progress->setStyleSheet(QStringLiteral("color: white;"));
    layout->addWidget(progress);
    contentLayout()->addWidget(header);
}

void LessonListDrawer::rebuild(const State& state)
{
    // Every call adds the full set of entries after clear(), so the State passed in alone decides
    // which entries exist.
    clear();
    addHeader(state);
    // The lesson list is already the screen under the drawer, so this entry only closes the drawer
    // and emits no request.
    connect(static_cast<DrawerEntry*>(addEntry(QStringLiteral("school"), uiString("take_lessons_button"),
                                               QStringLiteral("takeLessonsEntry"))),
            &DrawerEntry::clicked, this, &SideDrawer::closeDrawer);
    connect(static_cast<DrawerEntry*>(addEntry(QStringLiteral("book"), uiString("dictionary_title_drawer"),
                                               QStringLiteral("dictionaryEntry"))),
            &DrawerEntry::clicked, this, [this] {
                closeDrawer();
                Q_EMIT dictionaryRequested();
            });
    connect(static_cast<DrawerEntry*>(addEntry(QStringLiteral("cloud_download"), QStringLiteral("Get Lessons"),
                                               QStringLiteral("getLessonsEntry"))),
            &DrawerEntry::clicked, this, [this] {
                closeDrawer();
                Q_EMIT getLessonsRequested();
            });
    // The study aid entries sit between "Get Lessons" and the editor, and each one appears only
    // when its flag in the State is set.
    addStudyAids(state);
    // The editor opens over the menu, which stays open underneath.
    if (!state.hideExport)
        connect(static_cast<DrawerEntry*>(addEntry(QStringLiteral("edit"), QStringLiteral("Lesson Editor"),
                                                   QStringLiteral("lessonEditorEntry"))),
                &DrawerEntry::clicked, this, &LessonListDrawer::lessonEditorRequested);
    connect(static_cast<DrawerEntry*>(addEntry(QStringLiteral("settings"), QStringLiteral("Settings"),
                                               QStringLiteral("settingsEntry"))),
            &DrawerEntry::clicked, this, [this] {
                closeDrawer();
                Q_EMIT settingsRequested();
            });
    addDivider();
    addLessonOptions(state);
    addDivider();
    connect(static_cast<DrawerEntry*>(addEntry(QStringLiteral("info"), uiString("about_screen_title"),
                                               QStringLiteral("aboutEntry"))),
            &DrawerEntry::clicked, this, [this] {
                closeDrawer();
                Q_EMIT aboutRequested();
            });
    contentLayout()->addStretch(1);
}

void LessonListDrawer::addStudyAids(const State& state)
{
    // The signal to emit is passed as a pointer to member, so one lambda serves all three entries,
    // and each click closes the drawer before emitting.
    const auto add = [this](const QString& icon, const QString& label, const QString& name,
                            void (LessonListDrawer::*signal)()) {
        connect(static_cast<DrawerEntry*>(addEntry(icon, label, name)), &DrawerEntry::clicked, this, [this, signal] {
            closeDrawer();
            Q_EMIT(this->*signal)();
        });
    };
    if (state.hasTables)
        add(QStringLiteral("table_chart"), QStringLiteral("All Tables"), QStringLiteral("allTablesEntry"),
            &LessonListDrawer::allTablesRequested);
    if (state.hasFlashCards)
        add(QStringLiteral("style"), QStringLiteral("All Flashcards"), QStringLiteral("allFlashcardsEntry"),
            &LessonListDrawer::allFlashcardsRequested);
    if (state.hasMiniStories)
        add(QStringLiteral("chat_bubble_outline"), QStringLiteral("All Mini Stories"),
            QStringLiteral("allMiniStoriesEntry"), &LessonListDrawer::allMiniStoriesRequested);
}

void LessonListDrawer::addLessonOptions(const State& state)
{
    // The group header is a checkable entry whose checked state is the expanded state of the
    // options below it.
    auto* group = static_cast<DrawerEntry*>(
        addEntry(QStringLiteral("book"), uiString("lesson_options_title"), QStringLiteral("lessonOptionsGroup")));
    group->setCheckable(true);
    group->setChecked(lessonOptionsExpanded_);
    group->setAccessibleDescription(QStringLiteral("Expands or collapses the lesson set options"));

    // Collapsed, its entries are out of a screen reader's reach too.
    auto* options = new ConcealableWidget;
    options->setObjectName(QStringLiteral("lessonOptions"));
    auto* layout = new QVBoxLayout(options);
    layout->setContentsMargins(24, 0, 0, 0);
    layout->setSpacing(0);
    auto add = [&](const QString& icon, const QString& label, const QString& name, const QColor& color,
                   void (LessonListDrawer::*signal)(), bool closeFirst) {
        // These entries are parented to the options container instead of going through addEntry(),
        // so hiding the container hides them all at once.
        auto* entry = new DrawerEntry(icon, label, name, options, color);
        layout->addWidget(entry);
        // closeFirst is captured per entry: true closes the drawer before emitting, false leaves
        // it open for the receiver to close.
        connect(entry, &DrawerEntry::clicked, this, [this, signal, closeFirst] {
            if (closeFirst)
                closeDrawer();
            Q_EMIT(this->*signal)();
        });
    };
    // Opening an archive is always offered; export needs hideExport unset, and unloading needs a
    // custom set to be active.
    add(QStringLiteral("upload_file"), uiString("load_lesson_sets_title"), QStringLiteral("openArchiveEntry"), QColor(),
        &LessonListDrawer::openArchiveRequested, true);
    if (!state.hideExport)
        add(QStringLiteral("download"), uiString("export_lessonsets_title"), QStringLiteral("exportEntry"), QColor(),
            &LessonListDrawer::exportRequested, true);
    if (state.customSetActive)
        add(QStringLiteral("cleaning_services"), uiString("unload_lessons_title"), QStringLiteral("resetToBuiltInEntry"),
            red(), &LessonListDrawer::resetToBuiltInRequested, true);
    // The score reset asks with the menu still open and closes it after the answer.
    add(QStringLiteral("restore"), uiString("reset_scores_title"), QStringLiteral("resetScoresEntry"), orange(),
        &LessonListDrawer::resetScoresRequested, false);
    contentLayout()->addWidget(options);

    // Writes the member as well as the visibility, so a later rebuild() reopens the group in the
    // state the learner left it in.
    auto showOptions = [options, this](bool expanded) {
        lessonOptionsExpanded_ = expanded;
        options->setVisible(expanded);
    };
    showOptions(lessonOptionsExpanded_);
    connect(group, &DrawerEntry::toggled, this, showOptions);
}
