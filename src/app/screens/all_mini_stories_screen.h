#pragma once

#include <QWidget>

class MiniStoryListModel;
class QLabel;
class QListView;
class QModelIndex;

// The mini stories of every lesson of the active locale, gathered once when the screen is first
// shown, in lesson order. Clicking a story (or Enter or Space on it) opens it; without stories the
// screen says "No mini stories found.".
class AllMiniStoriesScreen : public QWidget {
    Q_OBJECT

public:
    explicit AllMiniStoriesScreen(QWidget* parent = nullptr);

    MiniStoryListModel* model() const { return model_; }
    QListView* list() const { return list_; }
    QLabel* emptyText() const { return emptyText_; }

    // Gathers the stories of the store's lessons into the list.
    void loadAllMiniStories();
    void openStory(const QModelIndex& index);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MiniStoryListModel* model_;
    QListView* list_;
    QLabel* emptyText_;
    bool loaded_ = false;
};
