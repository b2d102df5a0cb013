/*
 * Shows a list of table titles as TableCard widgets, building cards only for the current page of
 * kPageSize titles inside a vertical scroll area. setTitles stores the titles and shows page 0,
 * and the page bar's previous and next requests call showPage with page_ minus or plus one, which
 * clamps the result. Each card's signals are re-emitted with the card's position in the whole
 * title list. With no titles an empty-text label takes the place of the scroll area.
 */
#include "widgets/table_card_list.h"

#include "widgets/page_bar.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

// column_ is built on holder_, which exists first because members are initialised in declaration
// order; holder_ has no parent until setWidget hands it to the scroll area.
TableCardList::TableCardList(TableCard::TitleStyle style, const QString& emptyText, QWidget* parent)
    : QWidget(parent), style_(style), scroll_(new QScrollArea(this)), holder_(new QWidget),
      column_(new QVBoxLayout(holder_)), empty_(new QLabel(emptyText, this)), pageBar_(new PageBar(this))
{
    setObjectName(QStringLiteral("tableCardList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    holder_->setObjectName(QStringLiteral("tableCards"));
    column_->setContentsMargins(12, 12, 12, 12);
    column_->setSpacing(8);
    column_->setAlignment(Qt::AlignTop);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes from the field above straight to the first card; tabbing scrolls the cards into view.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidget(holder_);
    layout->addWidget(scroll_, 1);
    empty_->setObjectName(QStringLiteral("emptyListText"));
    empty_->setProperty("secondary", true);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    empty_->hide();
    layout->addWidget(empty_, 1);
    layout->addWidget(pageBar_);
    pageBar_->hide();
    connect(pageBar_, &PageBar::previousRequested, this, [this] { showPage(page_ - 1); });
    connect(pageBar_, &PageBar::nextRequested, this, [this] { showPage(page_ + 1); });
}

int TableCardList::pageCount() const
{
    // Ceiling division: 101 titles give (101 + 49) / 50 = 3 pages, and an empty list gives 0.
    return int((titles_.size() + kPageSize - 1) / kPageSize);
}

void TableCardList::setTitles(const QStringList& titles)
{
    titles_ = titles;
    // Setting page_ to -1 means showPage(0) cannot take its early return, so the new titles
    // replace the old cards even when page 0 was already showing.
    page_ = -1;
    showPage(0);
}

void TableCardList::clearCards()
{
    for (TableCard* card : std::as_const(cards_)) {
        // A card's own click may have led here; it goes once that click is handled.
        card->hide();
        card->deleteLater();
    }
    cards_.clear();
}

void TableCardList::showPage(int page)
{
    const int pages = pageCount();
    // Clamps to the valid pages, so 5 of 3 pages becomes 2 and -1 becomes 0; with no titles qMax
    // keeps the bound at 0 instead of -1.
    page = qBound(0, page, qMax(0, pages - 1));
    // Only a page that is already built is skipped; an empty list has no cards, so it is always
    // refreshed.
    if (page == page_ && !cards_.isEmpty())
        return;
    page_ = page;
    clearCards();
    // Uses page_ as just set: page 2 shows titles 100 to 149, or fewer on the last page.
    const int first = firstShownIndex();
    const int last = qMin<int>(int(titles_.size()), first + kPageSize);
    for (int index = first; index < last; ++index) {
        auto* card = new TableCard(titles_.at(index), style_, holder_);
        // index is the position in the whole list, not on the page, so receivers can use it
        // directly with setTitles' list.
        connect(card, &TableCard::clicked, this, [this, index] { Q_EMIT openRequested(index); });
        connect(card, &TableCard::tryItRequested, this, [this, index] { Q_EMIT tryItRequested(index); });
        connect(card, &TableCard::ttsActivated, this, &TableCardList::ttsActivated);
        connect(card, &TableCard::mp3Activated, this, &TableCardList::mp3Activated);
        column_->addWidget(card);
        cards_.append(card);
    }
    // Cards are made after the page bar: Tab goes through them before it reaches the bar.
    if (!cards_.isEmpty()) {
        QWidget::setTabOrder(cards_.last()->tryItButton(), pageBar_->previousButton());
        QWidget::setTabOrder(pageBar_->previousButton(), pageBar_->nextButton());
    }
    // A new page starts scrolled to its top.
    scroll_->verticalScrollBar()->setValue(0);
    scroll_->setVisible(!titles_.isEmpty());
    empty_->setVisible(titles_.isEmpty());
    // The page bar is hidden whenever there is only one page or none.
    pageBar_->setVisible(pages > 1);
    pageBar_->setPage(page_, pages);
}
