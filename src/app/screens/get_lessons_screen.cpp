/*
 * Screen for finding and installing remote lesson sets. The language filter drives a fetch of
 * public lessons, a code field fetches one private lesson, and either kind of card can start an
 * installation. The three tasks are held in publicFetch_, privateFetch_ and installation_, where a
 * null pointer means that task is idle. Every start and every completion calls refreshBusy, which
 * picks the list, busy or download page of the stacked public area and emits busyChanged on each
 * transition. A successful installation replaces the navigator's whole stack with a new
 * LessonListScreen.
 */
#include "screens/get_lessons_screen.h"

#include "screens/lesson_list_screen.h"
#include "services/http_transfer.h"
#include "services/lesson_discovery_service.h"
#include "services/lesson_installation_service.h"
#include "services/lesson_set_installation.h"
#include "widgets/app_bar.h"
#include "widgets/busy_indicator.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"
#include "widgets/remote_lesson_card.h"
#include "widgets/remote_lesson_list_model.h"
#include "widgets/remote_lesson_list_view.h"
#include "widgets/text_input_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// These values are the page indexes passed to insertWidget in buildPublicArea, so they must follow
// that insertion order.
enum PublicPage { ListPage = 0, BusyPage = 1, DownloadPage = 2 };

// Shown when a private fetch returns no lesson and no problem text of its own.
const QString kNotFound = QStringLiteral("Lesson not found for the provided code.");

// SI format uses powers of 1000 with one decimal, so 1,500,000 bytes reads as "1.5 MB" in an
// English locale.
QString dataSize(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}
}  // namespace

// The model's label callback captures this, so language codes are turned into labels through
// languages_ each time the list needs one. Widgets created without a parent here are reparented
// when they are added to layouts.
GetLessonsScreen::GetLessonsScreen(QWidget* parent)
    : QWidget(parent), appBar_(new AppBar(QStringLiteral("Get Lessons"), this)), languageFilter_(new QComboBox),
      codeField_(new QLineEdit), fetchButton_(new QPushButton(QStringLiteral("Fetch Lesson"))),
      privateNote_(new QLabel), privateCard_(new RemoteLessonCard), publicArea_(new QStackedWidget),
      publicModel_(new RemoteLessonListModel([this](const QString& code) { return languages_.labelFor(code); }, this)),
      publicList_(new RemoteLessonListView), listNote_(new QLabel), downloadTitle_(new QLabel),
      downloadBar_(new QProgressBar), downloadBytes_(new QLabel),
      cancelButton_(new QPushButton(QStringLiteral("Cancel")))
{
    setObjectName(QStringLiteral("getLessonsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    appBar_->showBackButton();
    connect(appBar_, &AppBar::backRequested, this, [this] { Navigator::of(this)->goBack(); });
    layout->addWidget(appBar_);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 0);
    body->setSpacing(0);
    languageFilter_->setObjectName(QStringLiteral("languageFilter"));
    languageFilter_->setAccessibleName(QStringLiteral("Language"));
    languageFilter_->setMinimumHeight(40);
    // Each item shows its label and stores its code as item data, which selectLanguage finds with
    // findData and chooseLanguage reads back.
    for (const auto& [code, label] : languages_.entries())
        languageFilter_->addItem(label, code);
    // activated fires only on a choice made by the user. The setCurrentIndex call in
    // selectLanguage therefore never starts a fetch of its own.
    connect(languageFilter_, &QComboBox::activated, this, &GetLessonsScreen::chooseLanguage);
    body->addWidget(languageFilter_);
    body->addWidget(buildPrivateCard());
    body->addWidget(buildPublicArea(), 1);
    layout->addLayout(body, 1);
    setFocusProxy(languageFilter_);
    // This only sets the combo box. The first fetch waits for showEvent.
    selectLanguage(selectedLanguage_);
}

QWidget* GetLessonsScreen::buildPrivateCard()
{
    // The card's margin of 8 sits outside it, its padding of 16 inside.
    auto* holder = new QWidget;
    auto* outer = new QVBoxLayout(holder);
    outer->setContentsMargins(0, 8, 0, 8);
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("privateLessonCard"));
    card->setProperty("card", true);
    outer->addWidget(card);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);

    auto* heading = new QLabel(QStringLiteral("Get Private Lesson"));
    heading->setObjectName(QStringLiteral("privateLessonHeading"));
    heading->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
    layout->addWidget(heading);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    codeField_->setObjectName(QStringLiteral("privateCodeField"));
    codeField_->setPlaceholderText(QStringLiteral("Enter code"));
    codeField_->setAccessibleName(QStringLiteral("Enter code"));
    codeField_->setMinimumHeight(40);
    codeField_->setTextMargins(8, 0, 8, 0);
    // Pressing Enter in the field and clicking the button both take the same path.
    connect(codeField_, &QLineEdit::returnPressed, this, &GetLessonsScreen::fetchPrivateLesson);
    row->addWidget(codeField_, 1);
    fetchButton_->setObjectName(QStringLiteral("fetchLessonButton"));
    fetchButton_->setCursor(Qt::PointingHandCursor);
    fetchButton_->setMinimumHeight(codeField_->minimumHeight());
    connect(fetchButton_, &QPushButton::clicked, this, &GetLessonsScreen::fetchPrivateLesson);
    row->addWidget(fetchButton_);
    layout->addLayout(row);

    privateNote_->setObjectName(QStringLiteral("privateLessonNote"));
    // Plain text keeps a problem message from the server from being read as rich text.
    privateNote_->setTextFormat(Qt::PlainText);
    privateNote_->setWordWrap(true);
    privateNote_->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    privateNote_->hide();
    layout->addWidget(privateNote_);

    privateCard_->setObjectName(QStringLiteral("privateItemCard"));
    // A card inside a card: an outline keeps it apart from the one around it.
    privateCard_->setStyleSheet(QStringLiteral("QFrame#privateItemCard { border: 1px solid rgba(128,128,128,110); }"));
    privateCard_->hide();
    connect(privateCard_, &RemoteLessonCard::installRequested, this,
            [this] { installLesson(privateCard_->lesson()); });
    layout->addWidget(privateCard_);
    return holder;
}

QWidget* GetLessonsScreen::buildPublicArea()
{
    publicArea_->setObjectName(QStringLiteral("publicLessonArea"));

    auto* listPage = new QWidget;
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listNote_->setObjectName(QStringLiteral("publicListNote"));
    listNote_->setTextFormat(Qt::PlainText);
    listNote_->setWordWrap(true);
    listNote_->setAlignment(Qt::AlignCenter);
    listNote_->setProperty("secondary", true);
    listNote_->setContentsMargins(16, 24, 16, 24);
    listNote_->hide();
    listLayout->addWidget(listNote_);
    publicList_->setLessonModel(publicModel_);
    connect(publicList_, &RemoteLessonListView::installRequested, this, &GetLessonsScreen::installLesson);
    listLayout->addWidget(publicList_, 1);
    publicArea_->insertWidget(ListPage, listPage);

    auto* busyPage = new QWidget;
    auto* busyLayout = new QVBoxLayout(busyPage);
    auto* indicator = new BusyIndicator(40);
    indicator->setObjectName(QStringLiteral("publicListBusy"));
    busyLayout->addWidget(indicator, 0, Qt::AlignCenter);
    publicArea_->insertWidget(BusyPage, busyPage);

    publicArea_->insertWidget(DownloadPage, buildDownloadPage());
    return publicArea_;
}

QWidget* GetLessonsScreen::buildDownloadPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("downloadPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(12);
    layout->addStretch(1);
    downloadTitle_->setObjectName(QStringLiteral("downloadTitle"));
    downloadTitle_->setTextFormat(Qt::PlainText);
    downloadTitle_->setWordWrap(true);
    downloadTitle_->setAlignment(Qt::AlignCenter);
    downloadTitle_->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 500;"));
    layout->addWidget(downloadTitle_);
    downloadBar_->setObjectName(QStringLiteral("downloadProgress"));
    downloadBar_->setTextVisible(false);
    downloadBar_->setFixedHeight(6);
    downloadBar_->setMaximumWidth(480);
    downloadBar_->setStyleSheet(QStringLiteral("QProgressBar { background: rgba(33,150,243,50); border: none; border-radius: 3px; }"
                                               "QProgressBar::chunk { background: #2196F3; border-radius: 3px; }"));
    layout->addWidget(downloadBar_, 0, Qt::AlignHCenter);
    // Together with the maximum width above, this keeps the bar between 240 and 480 pixels wide.
    downloadBar_->setMinimumWidth(240);
    downloadBytes_->setObjectName(QStringLiteral("downloadBytes"));
    downloadBytes_->setAlignment(Qt::AlignCenter);
    downloadBytes_->setProperty("secondary", true);
    layout->addWidget(downloadBytes_);
    cancelButton_->setObjectName(QStringLiteral("cancelDownloadButton"));
    cancelButton_->setProperty("flat", true);
    cancelButton_->setCursor(Qt::PointingHandCursor);
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        // The check covers a click that arrives when no installation is running.
        if (installation_)
            installation_->cancel();
    });
    layout->addWidget(cancelButton_, 0, Qt::AlignHCenter);
    layout->addStretch(2);
    return page;
}

void GetLessonsScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The list is fetched on the first show only, so returning to the screen keeps the list it
    // already had.
    if (!shownOnce_) {
        shownOnce_ = true;
        fetchLessons();
    }
}

bool GetLessonsScreen::isBusy() const
{
    return !publicFetch_.isNull() || !privateFetch_.isNull() || !installation_.isNull();
}

void GetLessonsScreen::refreshBusy()
{
    // The download page outranks the busy page, so a fetch started during an installation leaves
    // the progress in view.
    if (installation_)
        publicArea_->setCurrentIndex(DownloadPage);
    else if (publicFetch_ || privateFetch_)
        publicArea_->setCurrentIndex(BusyPage);
    else
        publicArea_->setCurrentIndex(ListPage);
    // Only the private card's button is disabled here. Installs from the public list are refused
    // by the guard in installLesson instead.
    privateCard_->installButton()->setEnabled(!installation_);
    const bool busy = isBusy();
    // wasBusy_ keeps busyChanged to real transitions, even though refreshBusy runs on every start
    // and end.
    if (busy != wasBusy_) {
        wasBusy_ = busy;
        Q_EMIT busyChanged(busy);
    }
}

// ---------------------------------------------------------------------------------------------
// The language filter

void GetLessonsScreen::selectLanguage(const QString& code)
{
    selectedLanguage_ = code;
    // A code that is not in the filter makes findData return -1, which leaves the combo box with
    // no selection.
    languageFilter_->setCurrentIndex(languageFilter_->findData(code));
}

void GetLessonsScreen::chooseLanguage(int index)
{
    selectedLanguage_ = languageFilter_->itemData(index).toString();
    // The other-language entry opens the dialog first. The fetch waits for the typed language.
    if (selectedLanguage_ == LanguageFilterTable::kOther)
        showOtherLanguageDialog();
    else
        fetchLessons();
}

void GetLessonsScreen::showOtherLanguageDialog()
{
    auto* dialog = new TextInputDialog(QStringLiteral("Enter Language"), QStringLiteral("Language"),
                                       QStringLiteral("Search"), this);
    dialog->setObjectName(QStringLiteral("otherLanguageDialog"));
    dialog->field()->setPlaceholder(QStringLiteral("Language"));
    connect(dialog, &TextInputDialog::textEntered, this, [this](const QString& typed) {
        // Nothing typed asks for every language, which is what the list then shows.
        const QString code = typed.trimmed();
        if (code.isEmpty()) {
            selectLanguage(LanguageFilterTable::kAll);
        } else {
            // A typed code is added to the table and the combo box only once, so repeated searches
            // for it do not duplicate the item.
            if (languages_.addIfMissing(code))
                languageFilter_->addItem(code, code);
            selectLanguage(code);
        }
        // Both branches fetch, either for every language or for the typed one.
        fetchLessons();
    });
    dialog->open();
}

// ---------------------------------------------------------------------------------------------
// Fetching

void GetLessonsScreen::fetchLessons()
{
    // Only the answer for the language now selected may fill the list.
    delete publicFetch_.data();
    publicFetch_ = LessonDiscoveryService::getPublicLessons(
        selectedLanguage_, this, [this](const LessonDiscoveryService::PublicLessons& answer) {
            // Cleared before refreshBusy, so the busy page gives way to the list as soon as this
            // answer is shown.
            publicFetch_.clear();
            showPublicItems(answer.lessons, answer.problem);
            refreshBusy();
        });
    // Called after the request starts, so the busy page shows while the request runs.
    refreshBusy();
}

void GetLessonsScreen::showPublicItems(const QList<RemoteLesson>& items, const std::optional<QString>& problem)
{
    publicItems_ = items;
    publicModel_->setLessons(items);
    // The note appears only when the list is empty. An empty list with a problem shows that
    // problem; with no problem it shows "No lessons found."; a problem that came with items stays
    // hidden.
    listNote_->setText(problem.value_or(QStringLiteral("No lessons found.")));
    listNote_->setVisible(items.isEmpty());
}

void GetLessonsScreen::fetchPrivateLesson()
{
    const QString code = codeField_->text().trimmed();
    // A blank or whitespace-only code sends nothing.
    if (code.isEmpty())
        return;
    delete privateFetch_.data();
    // The previous result and note are cleared and hidden before the request, so a stale card
    // never sits next to a new code.
    privateItem_.reset();
    privateNotFound_ = false;
    showPrivateItem(QString());
    privateFetch_ = LessonDiscoveryService::getPrivateLesson(
        code, this, [this](const LessonDiscoveryService::PrivateLesson& answer) {
            privateFetch_.clear();
            privateItem_ = answer.lesson;
            // Any answer without a lesson counts as not found, including a failed one that carries
            // a problem message.
            privateNotFound_ = !answer.lesson.has_value();
            // The note is always set, but showPrivateItem makes it visible only when
            // privateNotFound_ is set.
            showPrivateItem(answer.problem.value_or(kNotFound));
            refreshBusy();
        });
    refreshBusy();
}

void GetLessonsScreen::showPrivateItem(const QString& note)
{
    privateNote_->setText(note);
    privateNote_->setVisible(privateNotFound_);
    // The card is refilled only when there is a lesson; without one it is just hidden below.
    if (privateItem_)
        privateCard_->setLesson(*privateItem_, languages_.labelFor(privateItem_->language),
                                RemoteLessonCard::decodePhoto(privateItem_->photoBase64));
    privateCard_->setVisible(privateItem_.has_value());
}

// ---------------------------------------------------------------------------------------------
// Installing

void GetLessonsScreen::installLesson(const RemoteLesson& item)
{
    // Only one installation runs at a time, whichever card asked for it.
    if (installation_)
        return;
    QUrl address;
    try {
        // Building the address can throw. The error is then reported with the installer's failure
        // prefix, and no installation starts.
        address = LessonDiscoveryService::downloadAddress(item);
    } catch (const std::exception& error) {
        MessageBar::show(this, LessonInstallationService::kFailurePrefix + QString::fromUtf8(error.what()));
        return;
    }
    downloadTitle_->setText(QStringLiteral("Downloading \"%1\"").arg(item.shortDescription));
    // Starts with an unknown total, so the bar animates until the first progress report arrives.
    showDownloadProgress(0, -1);
    installation_ = LessonInstallationService::installLessonSet(
        this, address, [this](bool installed, const QString& message) { installationEnded(installed, message); });
    // Progress is connected to the returned object, so reports go to this screen's bar while the
    // installation runs.
    connect(installation_, &LessonSetInstallation::progress, this, &GetLessonsScreen::showDownloadProgress);
    refreshBusy();
}

void GetLessonsScreen::showDownloadProgress(qint64 received, qint64 total)
{
    if (total > 0) {
        downloadBar_->setRange(0, 1000);
        // Progress is kept in thousandths. For example, 300 of 1200 bytes gives 300 * 1000 / 1200
        // = 250, and the clamp caps it at 1000 if more arrives than announced.
        downloadBar_->setValue(static_cast<int>(std::clamp<qint64>(received * 1000 / total, 0, 1000)));
        downloadBytes_->setText(QStringLiteral("%1 of %2").arg(dataSize(received), dataSize(total)));
    } else {
        // A range of 0 to 0 turns the bar into a busy animation.
        downloadBar_->setRange(0, 0);  // the server did not say how much will come
        downloadBytes_->setText(dataSize(received));
    }
    // The accessible name repeats the byte text, so screen readers report the same progress that
    // is shown.
    downloadBar_->setAccessibleName(downloadBytes_->text());
}

void GetLessonsScreen::installationEnded(bool installed, const QString& message)
{
    // Cleared and refreshed first, so busyChanged(false) is emitted before the screen may be
    // replaced.
    installation_.clear();
    refreshBusy();
    Navigator* navigator = Navigator::of(this);
    // A failure, or a screen outside any navigator, gets its message on this screen, and the list
    // stays.
    if (!installed || !navigator) {
        MessageBar::show(this, message);
        return;
    }
    // The new set starts on a home screen of its own; this screen goes with every other one.
    auto* home = new LessonListScreen;
    navigator->replaceAll(home);
    // The message is shown on the new home screen, since this screen is no longer in view.
    MessageBar::show(home, message);
}
