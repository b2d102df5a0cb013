#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

struct Lesson;
class ExerciseTileGrid;
class QVBoxLayout;
class RichTextView;

// One lesson: its reading content with speakable words and sound clips, its grammar tables, its
// speak buttons and the tiles of its exercises.
class LessonDetailsScreen : public QWidget {
    Q_OBJECT

public:
    LessonDetailsScreen(std::shared_ptr<Lesson> lesson, std::optional<QString> studentName,
                        QWidget* parent = nullptr);

    const std::shared_ptr<Lesson>& lesson() const { return lesson_; }
    const std::optional<QString>& studentName() const { return studentName_; }
    ExerciseTileGrid* exerciseGrid() const { return exerciseGrid_; }

    // Speaks a text in the language taught, as every learner screen does.
    static void speak(const QString& text);
    static void play(const QString& reference);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildContent(QVBoxLayout* column);
    void addHeading(QVBoxLayout* column, const char* key);
    void addTables(QVBoxLayout* column);
    void addButtons(QVBoxLayout* column);
    void addExercises(QVBoxLayout* column);
    void rebuildTiles();

    std::shared_ptr<Lesson> lesson_;
    std::optional<QString> studentName_;
    QVBoxLayout* exercisesColumn_ = nullptr;
    ExerciseTileGrid* exerciseGrid_ = nullptr;
    bool shownBefore_ = false;
};
