#pragma once

#include "models/remote_lesson.h"
#include "screens/language_filter_table.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class AppBar;
class HttpTransfer;
class LessonSetInstallation;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class RemoteLessonCard;
class RemoteLessonListModel;
class RemoteLessonListView;

// "Get Lessons": the lesson server's public items filtered by language, a card that fetches a
// private item by its code, and installing an item, which replaces the whole screen stack with
// a fresh home screen. While a list or an item is fetched the public list area shows a progress
// indicator; while a lesson set downloads it shows the bytes, a bar and a "Cancel" button. The
// filter and the private card stay usable throughout. Leaving the screen abandons what is under
// way, and an abandoned download changes nothing.
class GetLessonsScreen : public QWidget {
    Q_OBJECT

public:
    explicit GetLessonsScreen(QWidget* parent = nullptr);

    // Fetching a list or an item, or installing.
    bool isBusy() const;
    bool isInstalling() const { return !installation_.isNull(); }
    const QString& selectedLanguage() const { return selectedLanguage_; }
    const QList<RemoteLesson>& publicItems() const { return publicItems_; }
    const std::optional<RemoteLesson>& privateItem() const { return privateItem_; }
    bool privateItemNotFound() const { return privateNotFound_; }
    const LanguageFilterTable& languageTable() const { return languages_; }

    QComboBox* languageFilter() const { return languageFilter_; }
    QLineEdit* codeField() const { return codeField_; }
    QPushButton* fetchButton() const { return fetchButton_; }
    RemoteLessonCard* privateCard() const { return privateCard_; }
    RemoteLessonListView* publicList() const { return publicList_; }
    QLabel* publicListNote() const { return listNote_; }
    QPushButton* cancelDownloadButton() const { return cancelButton_; }

    // Asks for the public items of the selected language.
    void fetchLessons();
    // Asks for the item of the typed code (white space around it removed); an empty code does nothing.
    void fetchPrivateLesson();
    // Downloads and installs an item; on success a new home screen replaces every screen.
    void installLesson(const RemoteLesson& item);
    // The "Enter Language" dialog of the filter's "Other" entry.
    void showOtherLanguageDialog();

Q_SIGNALS:
    // isBusy() changed.
    void busyChanged(bool busy);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildPrivateCard();
    QWidget* buildPublicArea();
    QWidget* buildDownloadPage();
    void chooseLanguage(int index);
    void selectLanguage(const QString& code);
    void showPublicItems(const QList<RemoteLesson>& items, const std::optional<QString>& problem);
    // Shows the private item held, or when none was found the note (not found, or why not).
    void showPrivateItem(const QString& note);
    void showDownloadProgress(qint64 received, qint64 total);
    void installationEnded(bool installed, const QString& message);
    void refreshBusy();

    AppBar* appBar_;
    QComboBox* languageFilter_;
    QLineEdit* codeField_;
    QPushButton* fetchButton_;
    QLabel* privateNote_;
    RemoteLessonCard* privateCard_;
    QStackedWidget* publicArea_;
    RemoteLessonListModel* publicModel_;
    RemoteLessonListView* publicList_;
    QLabel* listNote_;
    QLabel* downloadTitle_;
    QProgressBar* downloadBar_;
    QLabel* downloadBytes_;
    QPushButton* cancelButton_;

    LanguageFilterTable languages_;
    QString selectedLanguage_ = LanguageFilterTable::kAll;
    QList<RemoteLesson> publicItems_;
    std::optional<RemoteLesson> privateItem_;
    bool privateNotFound_ = false;
    QPointer<HttpTransfer> publicFetch_;
    QPointer<HttpTransfer> privateFetch_;
    QPointer<LessonSetInstallation> installation_;
    bool wasBusy_ = false;
    bool shownOnce_ = false;
};
