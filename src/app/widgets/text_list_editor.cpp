/*
 * Edits an ordered list of strings: a line field with an add button above a reorderable
 * EditorListView. texts_ is the only store; every change rebuilds the whole list through
 * refresh(). Changes the user makes by adding, deleting or moving emit changed(), while setTexts
 * does not.
 */
#include "widgets/text_list_editor.h"

#include "widgets/editor_list_view.h"
#include "widgets/form_field.h"
#include "widgets/icon_tool_button.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TextListEditor::TextListEditor(const QString& inputLabel, const QString& objectName, QWidget* parent)
    : QWidget(parent), input_(new FormField(inputLabel, objectName + QStringLiteral("Input"), FormField::Kind::Line, this)),
      add_(IconToolButton::create(this, QStringLiteral("add"), inputLabel, objectName + QStringLiteral("AddButton"))),
      list_(new EditorListView(this))
{
    setObjectName(objectName + QStringLiteral("Editor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(input_, 1);
    row->addWidget(add_, 0, Qt::AlignBottom);
    layout->addLayout(row);

    list_->setObjectName(objectName + QStringLiteral("List"));
    list_->setAccessibleName(inputLabel);
    list_->setButtonsShown(false, true);
    list_->setMovable(true);
    list_->setFitToContents(true);
    layout->addWidget(list_);

    connect(add_, &QToolButton::clicked, this, &TextListEditor::addFromInput);
    connect(input_->lineEdit(), &QLineEdit::returnPressed, this, &TextListEditor::addFromInput);
    // Row numbers from the list match texts_ because refresh builds one item per text, in order.
    connect(list_, &EditorListView::deleteRequested, this, [this](int row) {
        texts_.removeAt(row);
        refresh();
        Q_EMIT changed();
    });
    connect(list_, &EditorListView::moveRequested, this, [this](int from, int to) {
        texts_.move(from, to);
        refresh();
        // refresh() rebuilt the items, so the moved entry is selected again at its new row.
        list_->setCurrentRow(to);
        Q_EMIT changed();
    });
    refresh();
}

void TextListEditor::setTexts(QStringList texts)
{
    texts_ = std::move(texts);
    refresh();
}

void TextListEditor::addFromInput()
{
    const QString text = input_->text();
    // Only an empty field is ignored; the stored entry is the trimmed text.
    if (text.isEmpty())
        return;
    texts_.append(text.trimmed());
    input_->setText(QString());
    refresh();
    Q_EMIT changed();
}

void TextListEditor::refresh()
{
    QList<EditorListItem> items;
    for (const QString& text : texts_)
        items.append({text, QString(), QString(), QColor()});
    list_->setItems(std::move(items));
    // The list is hidden while it has no entries and reappears with the first.
    list_->setVisible(!texts_.isEmpty());
}
