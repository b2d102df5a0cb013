/*
 * Shows lessons in a QListView whose rows hold real RemoteLessonCard widgets, set through
 * setIndexWidget. Cards exist only for the rows in sight, plus one row on each side. A delegate
 * sizes each row from rowHeight, which measures a hidden card and caches the height per row and
 * width. Every layout pass, scroll and resize runs syncCards, which drops the cards out of range,
 * builds the missing ones and rechains the tab order. When focus lands inside the viewport, the
 * row holding it is scrolled into view. rowHeight and addCard read the model, so setLessonModel
 * comes before any layout.
 */
#include "widgets/remote_lesson_list_view.h"

#include "widgets/card_list_view.h"
#include "widgets/remote_lesson_card.h"
#include "widgets/remote_lesson_list_model.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
// Rows are as tall as their cards; the cards themselves are widgets, so nothing is painted here.
class RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(RemoteLessonListView* view) : QStyledItemDelegate(view), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The row spans the full viewport width, and its height comes from the measured card
        // rather than from the model's text.
        return {view_->viewport()->width(), view_->rowHeight(index.row())};
    }
    // Left empty because the index widget covers the row; painting the display role would draw its
    // text beneath the card.
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}

private:
    RemoteLessonListView* view_;
};

// This property is set on each card's holder, so followFocus can walk up from any focused control
// to its row.
const char* const kRowProperty = "remoteLessonRow";
}  // namespace

RemoteLessonListView::RemoteLessonListView(QWidget* parent) : QListView(parent), measure_(new RemoteLessonCard(this))
{
    setObjectName(QStringLiteral("publicLessonList"));
    setAccessibleName(QStringLiteral("Public lessons"));
    setItemDelegate(new RowDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The cards' own controls take the keyboard; the list only scrolls.
    setFocusPolicy(Qt::NoFocus);
    setResizeMode(QListView::Adjust);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    CardListView::useSlimScrollBar(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    viewport()->setAutoFillBackground(false);
    measure_->hide();
    // With this attribute the measuring card can be polished and sized without ever appearing on
    // screen.
    measure_->setAttribute(Qt::WA_DontShowOnScreen);
    // Watching application-wide focus catches Tab reaching a control in a row that is partly
    // scrolled out of view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
}

void RemoteLessonListView::setLessonModel(RemoteLessonListModel* model)
{
    model_ = model;
    setModel(model);
}

RemoteLessonCard* RemoteLessonListView::cardAt(int row) const
{
    return cards_.value(row).data();
}

int RemoteLessonListView::rowHeight(int row) const
{
    const int width = viewport()->width();
    const auto cached = heights_.constFind(row);
    // A height is reused only if it was measured at the current width, so a resize from 400 to 380
    // remeasures the row.
    if (cached != heights_.cend() && cached->first == width)
        return cached->second;
    // The photo never changes the height (the avatar has a fixed size), so none is decoded here.
    measure_->setLesson(model_->lessonAt(row), model_->languageLabelAt(row), QPixmap());
    measure_->ensurePolished();
    // Example: a 400-wide viewport gives a 384-wide card, and the row is the card's height plus 8.
    // qMax keeps the card width at least 1 when the viewport is narrower than the margins.
    const int cardWidth = qMax(1, width - 2 * kHorizontalMargin);
    const int height = measure_->heightForWidth(cardWidth) + 2 * kVerticalMargin;
    heights_.insert(row, {width, height});
    return height;
}

void RemoteLessonListView::reset()
{
    // Cards and heights belong to the old rows; without clearing them, a new model's row 0 would
    // reuse the old row 0's card and size.
    cards_.clear();
    heights_.clear();
    QListView::reset();
}

void RemoteLessonListView::doItemsLayout()
{
    // The base layout runs first, so indexAt in syncCards sees the new row positions.
    QListView::doItemsLayout();
    syncCards();
}

void RemoteLessonListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    syncCards();
}

void RemoteLessonListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    syncCards();
}

void RemoteLessonListView::syncCards()
{
    const int rows = model_ ? model_->rowCount() : 0;
    if (rows == 0) {
        cards_.clear();
        return;
    }
    const QRect area = viewport()->rect();
    // Rows are probed at the top and bottom edges along the horizontal centre. An invalid index,
    // such as empty space past the last row, falls back to the first or last row.
    const QModelIndex first = indexAt(QPoint(area.center().x(), area.top()));
    const QModelIndex last = indexAt(QPoint(area.center().x(), area.bottom()));
    // Example: with rows 3 to 7 in sight out of 20, cards cover rows 2 to 8. At the top of the
    // list the range is clamped to start at row 0.
    const int from = qMax(0, (first.isValid() ? first.row() : 0) - 1);
    const int to = qMin(rows - 1, (last.isValid() ? last.row() : rows - 1) + 1);

    bool changed = false;
    for (auto it = cards_.begin(); it != cards_.end();) {
        // QPointer turns a card deleted elsewhere into null, so that entry is dropped here and
        // rebuilt by the loop below.
        if (it.key() < from || it.key() > to || it.value().isNull()) {
            // Removing the row's index widget also takes away the holder and the card inside it.
            setIndexWidget(model_->index(it.key()), nullptr);
            it = cards_.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    for (int row = from; row <= to; ++row) {
        if (!cards_.contains(row)) {
            addCard(row);
            changed = true;
        }
    }
    // The chain is rebuilt only when the set of cards changed, because rebuilding walks the
    // controls of every card.
    if (changed)
        chainTabOrder();
}

void RemoteLessonListView::addCard(int row)
{
    // The holder carries the margins and the row property, so the row's total height matches what
    // rowHeight computes.
    auto* holder = new QWidget;
    holder->setProperty(kRowProperty, row);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(kHorizontalMargin, kVerticalMargin, kHorizontalMargin, kVerticalMargin);
    auto* card = new RemoteLessonCard(holder);
    card->setLesson(model_->lessonAt(row), model_->languageLabelAt(row), model_->photoAt(row));
    layout->addWidget(card);
    // The lesson is copied by value, so the signal carries this lesson even if the model's list
    // changes before the click.
    const RemoteLesson item = model_->lessonAt(row);
    connect(card, &RemoteLessonCard::installRequested, this, [this, item] { Q_EMIT installRequested(item); });
    setIndexWidget(model_->index(row), holder);
    cards_.insert(row, card);
}

// Cards made while scrolling up join the focus chain at its end; put them back in list order.
void RemoteLessonListView::chainTabOrder()
{
    QWidget* previous = nullptr;
    // QMap iterates in ascending row order, which is what puts the tab chain in list order.
    for (const QPointer<RemoteLessonCard>& card : std::as_const(cards_)) {
        if (!card)
            continue;
        // Each card has three controls in this order, and the last control of one card links to
        // the first control of the next.
        for (QPushButton* control : {card->emailLink(), card->websiteLink(), card->installButton()}) {
            if (previous)
                QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}

void RemoteLessonListView::followFocus(QWidget* focused)
{
    // Only focus inside this list's viewport is followed; every other focus change in the
    // application is ignored.
    if (!focused || !viewport()->isAncestorOf(focused))
        return;
    // The first ancestor carrying the row property names the row. EnsureVisible scrolls only when
    // that row is not already fully in view.
    for (QWidget* widget = focused; widget && widget != viewport(); widget = widget->parentWidget()) {
        const QVariant row = widget->property(kRowProperty);
        if (row.isValid()) {
            scrollTo(model_->index(row.toInt()), QAbstractItemView::EnsureVisible);
            return;
        }
    }
}
