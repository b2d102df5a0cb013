/*
 * Implements the shared frame of the lesson list editors: the heading, list sections wired to the
 * caller's actions, the delete question, nested editors and the one save path. saveLessonChange
 * builds a copy with the changes and saves it through the LocalizationService singleton. Only
 * after that save succeeds does it adopt the copy as lesson_ and reload the written file into the
 * store. followStore later pulls the lesson back from the store by id and renews the heading that
 * addLessonHeading recorded in heading_ and headingPrefix_.
 */
#include "screens/editor/lesson_items_editor_screen.h"

#include "services/localization_service.h"
#include "widgets/confirm_dialog.h"
#include "widgets/editor_list_section.h"
#include "widgets/editor_list_view.h"
#include "widgets/navigator.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
LocalizationService& store() { return LocalizationService::instance(); }
}  // namespace

LessonItemsEditorScreen::LessonItemsEditorScreen(Lesson lesson, QString locale, const QString& title,
                                                 const QString& objectName, QWidget* parent)
    : EditorScreen(title, objectName, parent), lesson_(std::move(lesson)), locale_(std::move(locale))
{
}

QFrame* LessonItemsEditorScreen::divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: rgba(128,128,128,90);"));
    return line;
}

QLabel* LessonItemsEditorScreen::addLessonHeading(QVBoxLayout* layout, const QString& prefix)
{
    // The prefix is kept so that followStore can rebuild the heading text when the lesson name has
    // changed in the store.
    headingPrefix_ = prefix;
    heading_ = new QLabel(prefix + lesson_.lessonName);
    heading_->setObjectName(QStringLiteral("lessonHeading"));
    heading_->setWordWrap(true);
    heading_->setStyleSheet(QStringLiteral("font-size: 22px;"));
    heading_->setAccessibleName(heading_->text());
    auto* holder = new QVBoxLayout;
    // A heading added to a layout other than body() gets no side or top margins; inside body() it
    // is inset 16 on three sides. The bottom margin is 4 either way.
    const bool onPage = layout != body();
    holder->setContentsMargins(onPage ? 0 : 16, onPage ? 0 : 16, onPage ? 0 : 16, 4);
    holder->setSpacing(8);
    holder->addWidget(heading_);
    holder->addWidget(divider());
    layout->addLayout(holder);
    return heading_;
}

EditorListSection* LessonItemsEditorScreen::addListSection(QVBoxLayout* layout, const QString& title,
                                                           const QString& emptyText, const QString& objectName,
                                                           const QString& addTooltip, ListActions actions, int stretch)
{
    auto* section = new EditorListSection(title, emptyText, objectName);
    EditorListView* list = section->list();
    if (actions.add) {
        section->addAddButton(addTooltip);
        connect(section, &EditorListSection::addRequested, this, actions.add);
    }
    if (actions.edit) {
        // Activating a row and pressing its edit button lead to the same edit action.
        connect(list, &EditorListView::rowActivated, this, actions.edit);
        connect(list, &EditorListView::editRequested, this, actions.edit);
    }
    if (actions.remove)
        connect(list, &EditorListView::deleteRequested, this, actions.remove);
    // The edit and delete buttons are shown only for the actions that were supplied.
    list->setButtonsShown(bool(actions.edit), bool(actions.remove));
    if (actions.move) {
        list->setMovable(true);
        // After the move action runs, the selection goes to the target row; for example, moving
        // row 2 to 0 selects row 0.
        connect(list, &EditorListView::moveRequested, this, [list, move = actions.move](int from, int to) {
            move(from, to);
            list->setCurrentRow(to);
        });
    }
    // Sections outside body() size to their contents instead of scrolling within the screen.
    section->setFitToContents(layout != body());
    layout->addWidget(section, stretch);
    return section;
}

bool LessonItemsEditorScreen::saveLessonChange(const LessonChanges& changes, const QString& successMessage)
{
    Lesson changed = lesson_.copyWith(changes);
    QString path;
    try {
        // If saveLesson throws, the method returns before lesson_ is touched, so the working
        // lesson keeps its previous contents.
        path = store().saveLesson(changed, locale_);
    } catch (const std::exception& error) {
        showMessage(QStringLiteral("Error saving lesson: ") + QString::fromUtf8(error.what()));
        return false;
    }
    // The copy records the path the store actually wrote to before it becomes the working lesson.
    changed.filePath = path;
    lesson_ = std::move(changed);
    // The store rereads that file, so other screens reading the store see the saved lesson.
    store().reloadLessonFromFile(path);
    if (!successMessage.isEmpty())
        showMessage(successMessage);
    return true;
}

void LessonItemsEditorScreen::confirmDelete(const QString& dialogTitle, const QString& name,
                                            std::function<void()> onConfirm)
{
    auto* dialog = new ConfirmDialog(dialogTitle, QStringLiteral("Are you sure you want to delete \"%1\"?").arg(name),
                                     QStringLiteral("Cancel"), QStringLiteral("Delete"), this);
    dialog->setObjectName(QStringLiteral("confirmDeleteDialog"));
    connect(dialog, &QDialog::accepted, this, std::move(onConfirm));
    dialog->open();
}

void LessonItemsEditorScreen::openNested(QWidget* editor, std::function<void()> onReturn)
{
    Navigator* navigator = Navigator::of(this);
    // Without a navigator the editor has nowhere to go and is deleted at once, so onReturn is
    // never connected and never runs.
    if (!navigator) {
        delete editor;
        return;
    }
    // Tying onReturn to the editor's destruction makes it run however the editor is closed; it
    // runs in this screen's context.
    if (onReturn)
        connect(editor, &QObject::destroyed, this, std::move(onReturn));
    navigator->push(editor);
}

void LessonItemsEditorScreen::followStore()
{
    // The store's lessons are searched by lessonId and the first match wins. A lesson missing from
    // the store leaves lesson_ as it was.
    for (const std::shared_ptr<Lesson>& stored : store().lessons()) {
        if (stored->lessonId == lesson_.lessonId) {
            lesson_ = *stored;
            break;
        }
    }
    // heading_ is null until addLessonHeading has run, so screens without a heading skip this
    // step.
    if (heading_) {
        heading_->setText(headingPrefix_ + lesson_.lessonName);
        heading_->setAccessibleName(heading_->text());
    }
}
