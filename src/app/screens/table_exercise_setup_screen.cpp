/*
 * Lets the learner pick the kind of table drill and the columns it covers, then starts it. Column
 * 0 is never offered; each column from 1 up gets a switch, preset on when any of its cells
 * contains the text "<tts". selection_ holds the chosen column indexes and kind_ the chosen kind.
 * switchColumn keeps the start button enabled only while selection_ is non-empty, and chooseKind
 * keeps the checked state and look of both kind buttons in step. start passes kind, lesson,
 * selection and table to ExerciseInitiationService.
 */
#include "screens/table_exercise_setup_screen.h"

#include "app_theme.h"
#include "models/lesson.h"
#include "screens/widget_calling_screen.h"
#include "services/exercise_initiation_service.h"
#include "services/localization_service.h"
#include "utils/icon_mapper.h"
#include "widgets/app_bar.h"
#include "widgets/navigator.h"
#include "widgets/switch_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Reads the key from the localization store at call time; this screen reads its texts once, while
// it is built.
QString uiString(const char* key)
{
    return LocalizationService::instance().getString(QString::fromUtf8(key));
}

QLabel* heading(const char* key)
{
    // Created without a parent; adding it to the body layout in the constructor gives it one.
    auto* label = new QLabel(uiString(key));
    label->setObjectName(QStringLiteral("sectionHeading"));
    label->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 500;"));
    label->setWordWrap(true);
    return label;
}

// The chosen kind is filled like the main action button; the other one is outlined, its text in
// the primary colour.
void paintKindButton(QPushButton* button, bool chosen)
{
    const ThemeColors& colors = AppTheme::colors();
    if (chosen)
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 2px solid %1; font-size: 15px; }")
                                  .arg(colors.filledButton.name(), colors.onFilledButton.name()));
    else
        button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; font-size: 15px; }"
                                             "QPushButton:hover { background: rgba(128,128,128,30); }")
                                  .arg(colors.primary.name(), colors.buttonOutline.name()));
}
} // namespace

TableExerciseSetupScreen::TableExerciseSetupScreen(Table table, std::shared_ptr<Lesson> lesson,
                                                   QWidget* parent)
    : QWidget(parent), table_(std::move(table)), lesson_(std::move(lesson)),
      selection_(presetSelection(table_))
{
    setObjectName(QStringLiteral("tableExerciseSetupScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* appBar = new AppBar(uiString("select_exercise_options"), this);
    appBar->showBackButton();
    connect(appBar, &AppBar::backRequested, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->goBack();
    });
    layout->addWidget(appBar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(12);
    body->addWidget(heading("select_exercise_type"));
    body->addWidget(buildKindChooser());
    body->addSpacing(8);
    body->addWidget(heading("select_columns_for_exercise"));
    body->addWidget(buildColumnList(), 1);

    const QColor iconColor = AppTheme::colors().onButton;
    startButton_ = new QPushButton(IconMapper::uiIcon(QStringLiteral("play_arrow"), iconColor, 20),
                                   uiString("start_button"), this);
    startButton_->setObjectName(QStringLiteral("startButton"));
    startButton_->setAccessibleName(uiString("start_button"));
    startButton_->setCursor(Qt::PointingHandCursor);
    startButton_->setMinimumHeight(44);
    startButton_->setStyleSheet(QStringLiteral("QPushButton { font-size: 15px; }"));
    // Enabled only when the preset found at least one column.
    startButton_->setEnabled(!selection_.isEmpty());
    connect(startButton_, &QPushButton::clicked, this, &TableExerciseSetupScreen::start);
    body->addWidget(startButton_);
    layout->addLayout(body, 1);
    // Gives both kind buttons their first checked state and look for the starting value of kind_.
    chooseKind(kind_);
}

QList<int> TableExerciseSetupScreen::presetSelection(const Table& table)
{
    QList<int> selection;
    // Starts at 1, skipping the first column. A column is added once, at its first matching cell,
    // so the result is ascending with no duplicates: with a "<tts" cell only in column 2 of three
    // columns, it is {2}. Rows too short to have the column are passed over.
    for (int column = 1; column < table.columns.size(); ++column) {
        for (const QList<TableCell>& row : table.data) {
            if (column < row.size() && row.at(column).content.contains(QStringLiteral("<tts"))) {
                selection.append(column);
                break;
            }
        }
    }
    return selection;
}

QWidget* TableExerciseSetupScreen::buildKindChooser()
{
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const auto makeButton = [&](const char* key, const QString& objectName, TableExerciseType kind) {
        auto* button = new QPushButton(uiString(key), holder);
        button->setObjectName(objectName);
        button->setAccessibleName(uiString(key));
        // Being checkable, a button toggles its own state on a click; chooseKind then sets both
        // buttons, which also keeps a click on the kind already chosen from unchecking it.
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(44);
        connect(button, &QPushButton::clicked, this, [this, kind] { chooseKind(kind); });
        row->addWidget(button, 1);
        return button;
    };
    fillInButton_ =
        makeButton("fill_in_exercise_type", QStringLiteral("fillInKindButton"), TableExerciseType::fillIn);
    optionsButton_ =
        makeButton("options_exercise_type", QStringLiteral("optionsKindButton"), TableExerciseType::options);
    return holder;
}

QWidget* TableExerciseSetupScreen::buildColumnList()
{
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("columnSwitches"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop);
    // The switch at position i of switches_ stands for column i + 1, the same numbering as
    // presetSelection.
    for (int index = 1; index < table_.columns.size(); ++index) {
        auto* tile = new SwitchTile(table_.columns.at(index), list);
        tile->setObjectName(QStringLiteral("columnSwitch"));
        // Set before the toggled connection, so the preset does not call switchColumn, which uses
        // startButton_, before the constructor has created it.
        tile->setChecked(selection_.contains(index));
        connect(tile, &SwitchTile::toggled, this, [this, index](bool on) { switchColumn(index, on); });
        column->addWidget(tile);
        switches_.append(tile);
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("columnScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes from the kind buttons straight to the first switch; tabbing scrolls them into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(list);
    return scroll;
}

void TableExerciseSetupScreen::chooseKind(TableExerciseType kind)
{
    kind_ = kind;
    fillInButton_->setChecked(kind == TableExerciseType::fillIn);
    optionsButton_->setChecked(kind == TableExerciseType::options);
    paintKindButton(fillInButton_, kind == TableExerciseType::fillIn);
    paintKindButton(optionsButton_, kind == TableExerciseType::options);
}

void TableExerciseSetupScreen::switchColumn(int column, bool on)
{
    // removeAll and then append keep each column at most once; the list follows toggle order
    // rather than column order, so {2} followed by switching on column 1 gives {2, 1}.
    selection_.removeAll(column);
    if (on)
        selection_.append(column);
    startButton_->setEnabled(!selection_.isEmpty());
}

void TableExerciseSetupScreen::start()
{
    // Also returns on an empty selection when called while the button is disabled.
    if (selection_.isEmpty())
        return;
    // The caller wraps this screen for the call and lasts only until this function returns.
    WidgetCallingScreen caller(this);
    ExerciseInitiationService::initiateTableExercise(caller, kind_, lesson_, selection_, table_);
}
