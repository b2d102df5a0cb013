#pragma once

#include "widgets/table_card.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class PageBar;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// A scrolling list of table cards, shown one page of kPageSize cards at a time, so that a list of
// thousands of tables costs no more than one page of widgets; the page bar under it appears when
// there is more than one page. Cards are addressed by their position in the whole list.
class TableCardList : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPageSize = 50;

    explicit TableCardList(TableCard::TitleStyle style, const QString& emptyText, QWidget* parent = nullptr);

    // Replaces the list with tables of these titles and shows the first page.
    void setTitles(const QStringList& titles);
    void showPage(int page);
    int page() const { return page_; }
    int pageCount() const;
    // The cards of the page shown, in order.
    const QList<TableCard*>& cards() const { return cards_; }
    // The position in the whole list of the page's first card.
    int firstShownIndex() const { return page_ * kPageSize; }
    PageBar* pageBar() const { return pageBar_; }

Q_SIGNALS:
    void openRequested(int index);
    void tryItRequested(int index);
    void ttsActivated(const QString& text);
    void mp3Activated(const QString& source);

private:
    void clearCards();

    TableCard::TitleStyle style_;
    QStringList titles_;
    int page_ = 0;
    QScrollArea* scroll_;
    QWidget* holder_;
    QVBoxLayout* column_;
    QLabel* empty_;
    PageBar* pageBar_;
    QList<TableCard*> cards_;
};
