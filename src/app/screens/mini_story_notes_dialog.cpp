/*
 * Builds a dialog that shows the notes HTML in a RichTextView inside a borderless scroll area that
 * only scrolls vertically, and re-emits the view's ttsActivated and mp3Activated signals as its
 * own, so whoever opens it can speak or play what the reader activates. The scroll area's minimum
 * height is the text's height at the fixed text width, capped at a limit, so short notes show
 * whole and long ones scroll. One default Close button accepts the dialog.
 */
#include "screens/mini_story_notes_dialog.h"

#include "widgets/rich_text_view.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kWidth = 480;
// 480 - 2 * 24 = 432 pixels, the width at which the notes' height is measured.
constexpr int kTextWidth = kWidth - 2 * 24; // inside the dialog's side margins
constexpr int kMaxNotesHeight = 360;
} // namespace

MiniStoryNotesDialog::MiniStoryNotesDialog(const QString& notesHtml, QWidget* parent)
    : AppDialog(QStringLiteral("Notes"), parent)
{
    setObjectName(QStringLiteral("miniStoryNotesDialog"));
    setMinimumWidth(kWidth);

    notes_ = new RichTextView(notesHtml);
    notes_->setObjectName(QStringLiteral("notesText"));
    connect(notes_, &RichTextView::ttsActivated, this, &MiniStoryNotesDialog::ttsActivated);
    connect(notes_, &RichTextView::mp3Activated, this, &MiniStoryNotesDialog::mp3Activated);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("notesPage"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(notes_);
    // The stretch keeps the notes at the top when the page is taller than their text.
    pageLayout->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);
    scroll->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    // As high as the notes, up to a limit beyond which they scroll.
    scroll->setMinimumHeight(std::min(notes_->heightForWidth(kTextWidth), kMaxNotesHeight));
    body()->addWidget(scroll, 1);

    QPushButton* close = addButton(QStringLiteral("Close"), QStringLiteral("closeNotesButton"), true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}
