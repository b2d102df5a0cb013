#pragma once

#include "screens/editor/editor_screen.h"

#include <QStringList>
#include <memory>

struct Lesson;
class EditorListSection;
class EditorListView;
class OptionTile;
class QComboBox;
class QLabel;

// The entry screen of authoring: the lessons of one locale of the open lesson set, a locale
// selector in the app bar that also installs locales the set lacks, and an options card that
// leads to the interface strings editor, makes a new lesson and resets the set to the built-in
// English lessons. It keeps no copy of the lessons: it redraws from the lesson set store
// whenever the store changes. Opening it switches the store to English.
class LessonListEditorScreen : public EditorScreen {
    Q_OBJECT

public:
    explicit LessonListEditorScreen(QWidget* parent = nullptr);

    // The lessons shown, in the store's order.
    EditorListSection* lessonSection() const { return lessons_; }
    EditorListView* lessonList() const;
    QComboBox* localeSelector() const { return localeSelector_; }
    const QStringList& installedLocales() const { return installedLocales_; }
    // The selector's items as locale codes, in the order shown.
    QStringList localeOrder() const;

    // What the selector does when a locale is chosen (also the current one).
    void changeLocale(const QString& code);
    // Builds the lesson "Add New Lesson" opens.
    static Lesson newLesson();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildOptionsCard();
    void loadAvailableLocales();
    void rebuild();
    void fillLocaleSelector();
    void fillLessons();
    void offerLocaleInstall(const QString& code, const QString& previous);
    void installLocale(const QString& code, const QString& previous);
    void returnToLocale(const QString& previous);
    void openLesson(int row);
    void openLessonEditor(const Lesson& lesson);
    void confirmAndDeleteLesson(int row);
    void resetLessonSet();
    void runReset();

    QComboBox* localeSelector_;
    QWidget* optionsBody_ = nullptr;
    OptionTile* uiStringsEntry_ = nullptr;
    QLabel* readOnlyNotice_ = nullptr;
    EditorListSection* lessons_ = nullptr;
    QStringList installedLocales_;
    QList<std::shared_ptr<Lesson>> shownLessons_;
    bool openedOnEnglish_ = false;
    bool firstShown_ = false;
};
