/*
 * Lists the mini stories of all lessons with a custom delegate and pushes a MiniStoryScreen onto
 * the navigator for a clicked or keyed story. Stories are copied into the model on first show.
 * Either the list or the empty-text label is visible, and both take the same stretch. An event
 * filter on the list turns Enter and Space into the same openStory call that a click makes.
 */
#include "screens/all_mini_stories_screen.h"

#include "models/lesson.h"
#include "screens/mini_story_screen.h"
#include "services/localization_service.h"
#include "widgets/app_bar.h"
#include "widgets/mini_story_list_delegate.h"
#include "widgets/mini_story_list_model.h"
#include "widgets/navigator.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

AllMiniStoriesScreen::AllMiniStoriesScreen(QWidget* parent)
    : QWidget(parent), model_(new MiniStoryListModel(this)), list_(new QListView(this)),
      emptyText_(new QLabel(QStringLiteral("No mini stories found."), this))
{
    setObjectName(QStringLiteral("allMiniStoriesScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* appBar = new AppBar(QStringLiteral("All Mini Stories"), this);
    appBar->showBackButton();
    connect(appBar, &AppBar::backRequested, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->goBack();
    });
    layout->addWidget(appBar);

    list_->setObjectName(QStringLiteral("miniStoryList"));
    list_->setAccessibleName(QStringLiteral("All Mini Stories"));
    list_->setModel(model_);
    // The delegate is parented to the list, so it is destroyed with it.
    list_->setItemDelegate(new MiniStoryListDelegate(list_));
    list_->setUniformItemSizes(true);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Nothing is selected, yet the current index still moves with the arrow keys, and that index
    // is what Enter and Space act on.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setMouseTracking(true);
    list_->viewport()->setCursor(Qt::PointingHandCursor);
    list_->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    list_->viewport()->setAutoFillBackground(false);
    // The filter sits on the list itself, which receives the key presses while it has focus.
    list_->installEventFilter(this);
    connect(list_, &QListView::clicked, this, &AllMiniStoriesScreen::openStory);
    layout->addWidget(list_, 1);

    emptyText_->setObjectName(QStringLiteral("noMiniStoriesText"));
    emptyText_->setAlignment(Qt::AlignCenter);
    // Hidden until loadAllMiniStories knows whether there are any stories.
    emptyText_->hide();
    layout->addWidget(emptyText_, 1);
}

void AllMiniStoriesScreen::loadAllMiniStories()
{
    QList<MiniStory> stories;
    for (const std::shared_ptr<Lesson>& lesson : LocalizationService::instance().lessons()) {
        if (lesson->miniStories)
            stories.append(*lesson->miniStories);
    }
    const bool empty = stories.isEmpty();
    model_->setStories(std::move(stories));
    list_->setVisible(!empty);
    emptyText_->setVisible(empty);
    if (!empty)
        list_->setCurrentIndex(model_->index(0, 0));
}

void AllMiniStoriesScreen::openStory(const QModelIndex& index)
{
    // Guards the keyboard path, where the current index may be invalid, and rows beyond the
    // model's story count.
    if (!index.isValid() || index.row() >= model_->stories().size())
        return;
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(new MiniStoryScreen(model_->stories().at(index.row())));
}

void AllMiniStoriesScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Gathered once: the list is not refreshed while the screen stays open.
    if (loaded_)
        return;
    loaded_ = true;
    loadAllMiniStories();
}

// Enter and Space open the current story, as a click does.
bool AllMiniStoriesScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            openStory(list_->currentIndex());
            // Returning true keeps the list from handling these keys itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
