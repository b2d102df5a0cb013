/*
 * Edits the left and right items of a match question as a column of row widgets, each holding two
 * FormFields and a remove button. rows_ keeps the rows in screen order and feeds both pairs() and
 * renumber, which rewrites the accessible names after each add or remove. Calls to setItems,
 * addPair and removePair emit nothing; only the add button, the remove buttons and text edits in
 * the fields emit changed. itemsOf turns the rows' pairs into the two lists a question stores.
 */
#include "widgets/match_pairs_editor.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"
#include "widgets/form_field.h"
#include "widgets/icon_tool_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

MatchPairsEditor::MatchPairsEditor(QWidget* parent)
    : QWidget(parent), rowsLayout_(new QVBoxLayout),
      add_(new QPushButton(IconMapper::uiIcon(QStringLiteral("add"), AppTheme::colors().onButton, 20),
                           QStringLiteral("Add Pair"), this))
{
    setObjectName(QStringLiteral("matchPairsEditor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("Matching Pairs"), this);
    title->setObjectName(QStringLiteral("matchingPairsTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 500;"));
    layout->addWidget(title);
    auto* note = new QLabel(QStringLiteral("A right item without a left item is an extra word that matches nothing."), this);
    note->setProperty("secondary", true);
    note->setWordWrap(true);
    layout->addWidget(note);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(8);
    // The outer layout takes over the parentless rowsLayout_, placing the rows between the note
    // and the add button.
    layout->addLayout(rowsLayout_);
    add_->setObjectName(QStringLiteral("addPairButton"));
    layout->addWidget(add_, 0, Qt::AlignLeft);
    connect(add_, &QPushButton::clicked, this, [this] {
        addPair();
        // Focus moves into the new last row so typing can start there at once.
        if (QWidget* last = rows_.value(rows_.size() - 1))
            last->findChild<QLineEdit*>()->setFocus();
        Q_EMIT changed();
    });
}

void MatchPairsEditor::setItems(const QStringList& left, const QStringList& right)
{
    // Rows are deleted at once here, which also takes them out of rowsLayout_.
    while (!rows_.isEmpty())
        delete rows_.takeLast();
    // Two left items and three right items give three rows, the third with an empty left field,
    // since QStringList::value returns an empty string past the end.
    const qsizetype count = std::max(left.size(), right.size());
    for (qsizetype index = 0; index < count; ++index)
        addPair(left.value(index), right.value(index));
}

void MatchPairsEditor::addPair(const QString& left, const QString& right)
{
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("matchPair"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* leftField = new FormField(QStringLiteral("Left Item"), QStringLiteral("leftItem"), FormField::Kind::Line, row);
    auto* rightField = new FormField(QStringLiteral("Right Item"), QStringLiteral("rightItem"), FormField::Kind::Line, row);
    leftField->setText(left);
    rightField->setText(right);
    auto* remove = IconToolButton::create(row, QStringLiteral("delete"), QStringLiteral("Remove Pair"),
                                          QStringLiteral("removePairButton"), AppTheme::kError);
    layout->addWidget(leftField, 1);
    layout->addWidget(rightField, 1);
    layout->addWidget(remove, 0, Qt::AlignBottom);
    connect(leftField, &FormField::textEdited, this, &MatchPairsEditor::changed);
    connect(rightField, &FormField::textEdited, this, &MatchPairsEditor::changed);
    // The row's index is looked up at click time, because earlier removals shift it.
    connect(remove, &QToolButton::clicked, this, [this, row] {
        removePair(static_cast<int>(rows_.indexOf(row)));
        Q_EMIT changed();
    });
    rows_.append(row);
    rowsLayout_->addWidget(row);
    renumber();
}

void MatchPairsEditor::removePair(int index)
{
    if (index < 0 || index >= rows_.size())
        return;
    QWidget* row = rows_.takeAt(index);
    // The click comes from a button inside this row, so the row is hidden now and deleted only
    // after the signal has returned.
    row->hide();
    row->deleteLater();
    renumber();
}

// Screen readers tell the rows apart by their number.
void MatchPairsEditor::renumber()
{
    for (int index = 0; index < rows_.size(); ++index) {
        const QList<FormField*> fields = rows_.at(index)->findChildren<FormField*>();
        const QString number = QString::number(index + 1);
        // Row 2 gets "Left Item 2", "Right Item 2" and "Remove Pair 2", while the tooltip stays
        // unnumbered.
        fields.at(0)->editor()->setAccessibleName(QStringLiteral("Left Item ") + number);
        fields.at(1)->editor()->setAccessibleName(QStringLiteral("Right Item ") + number);
        auto* remove = rows_.at(index)->findChild<QToolButton*>(QStringLiteral("removePairButton"));
        remove->setAccessibleName(QStringLiteral("Remove Pair ") + number);
        remove->setToolTip(QStringLiteral("Remove Pair"));
    }
}

QList<MatchPairsEditor::Pair> MatchPairsEditor::pairs() const
{
    QList<Pair> result;
    for (QWidget* row : rows_) {
        const QList<FormField*> fields = row->findChildren<FormField*>();
        result.append({fields.at(0)->text(), fields.at(1)->text()});
    }
    return result;
}

QPair<QStringList, QStringList> MatchPairsEditor::itemsOf(const QList<Pair>& pairs)
{
    QStringList left;
    QStringList right;
    QStringList distractors;
    for (const Pair& pair : pairs) {
        // For example, ("a","1"), ("","x"), ("b","") and ("","") give left [a, b] and right [1,
        // "", x]. The empty right item of b keeps its slot, and the blank row vanishes.
        const QString leftText = pair.first.trimmed();
        const QString rightText = pair.second.trimmed();
        if (!leftText.isEmpty()) {
            left.append(leftText);
            right.append(rightText);
        } else if (!rightText.isEmpty()) {
            distractors.append(rightText);
        }
    }
    return {left, right + distractors};
}
