#include "widgets/editor_list_view.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"

#include <QContextMenuEvent>
#include <algorithm>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

namespace {
constexpr int kCardMarginX = 12;
constexpr int kCardMarginY = 4;
constexpr int kPadding = 16;
constexpr int kIconSize = 40;
constexpr int kButtonSize = 40;
constexpr int kTitleHeight = 22;
constexpr int kSubtitleLineHeight = 18;
constexpr int kMaxSubtitleLines = 2;

QColor deleteColor() { return AppTheme::kError; }
QColor editColor() { return AppTheme::isDark() ? QColor(0x90, 0xCA, 0xF9) : AppTheme::kPrimaryDark; }

int linesOf(const QString& subtitle)
{
    if (subtitle.isEmpty())
        return 0;
    return std::min<int>(static_cast<int>(subtitle.count(QLatin1Char('\n'))) + 1, kMaxSubtitleLines);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Model

void EditorListModel::setItems(QList<EditorListItem> items)
{
    beginResetModel();
    items_ = std::move(items);
    subtitleLines_ = 0;
    for (const EditorListItem& item : items_)
        subtitleLines_ = std::max(subtitleLines_, linesOf(item.subtitle));
    endResetModel();
}

int EditorListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant EditorListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= items_.size())
        return {};
    const EditorListItem& item = items_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return item.title;
    case Qt::ToolTipRole:
        return item.subtitle.isEmpty() ? QVariant() : QVariant(item.subtitle);
    case Qt::AccessibleDescriptionRole:
    case SubtitleRole:
        return item.subtitle;
    case IconNameRole:
        return item.iconName;
    case IconColorRole:
        return item.iconColor;
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------------
// Delegate

EditorListDelegate::EditorListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

int EditorListDelegate::rowHeight(int subtitleLines)
{
    const int content = kTitleHeight + subtitleLines * kSubtitleLineHeight + (subtitleLines > 0 ? 2 : 0);
    return 2 * kCardMarginY + 2 * 12 + std::max(content, kIconSize);
}

QRect EditorListDelegate::cardRect(const QRect& itemRect)
{
    return itemRect.adjusted(kCardMarginX, kCardMarginY, -kCardMarginX, -kCardMarginY);
}

QRect EditorListDelegate::buttonRect(const QRect& itemRect, Button button)
{
    const QRect card = cardRect(itemRect);
    const int top = card.center().y() - kButtonSize / 2 + 1;
    const int deleteLeft = card.right() - 8 - kButtonSize + 1;
    if (button == Button::Delete)
        return {deleteLeft, top, kButtonSize, kButtonSize};
    if (button == Button::Edit)
        return {deleteLeft - kButtonSize, top, kButtonSize, kButtonSize};
    return {};
}

void EditorListDelegate::setHovered(const QModelIndex& index, Button button)
{
    hoveredIndex_ = index;
    hoveredButton_ = button;
}

void EditorListDelegate::setButtonsShown(bool edit, bool remove)
{
    showEdit_ = edit;
    showDelete_ = remove;
}

QSize EditorListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const EditorListModel*>(index.model());
    return {option.rect.width() > 0 ? option.rect.width() : 320, rowHeight(model ? model->subtitleLines() : 1)};
}

void EditorListDelegate::paintButton(QPainter* painter, const QRect& area, const QString& icon, const QColor& color,
                                     bool hovered) const
{
    if (hovered) {
        painter->setPen(Qt::NoPen);
        QColor halo = color;
        halo.setAlpha(40);
        painter->setBrush(halo);
        painter->drawEllipse(area.adjusted(4, 4, -4, -4));
    }
    const QPixmap pixmap = IconMapper::uiIcon(icon, color, 24).pixmap(QSize(24, 24), painter->device()->devicePixelRatioF());
    painter->drawPixmap(area.center().x() - 11, area.center().y() - 11, pixmap);
}

void EditorListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect(option.rect);
    const bool hovered = option.state & QStyle::State_MouseOver;
    QColor background = AppTheme::cardBackground();
    if (hovered)
        background = AppTheme::isDark() ? background.lighter(115) : background.darker(103);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 30));
    painter->drawRoundedRect(QRectF(card).translated(0, 1), 8, 8);
    painter->setBrush(background);
    painter->drawRoundedRect(card, 8, 8);
    if ((option.state & QStyle::State_HasFocus) || (option.state & QStyle::State_Selected)) {
        const bool focused = option.state & QStyle::State_HasFocus;
        painter->setPen(QPen(focused ? AppTheme::kPrimary : QColor(128, 128, 128, 110), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), 8, 8);
    }

    int textLeft = card.left() + kPadding;
    const QString iconName = index.data(EditorListModel::IconNameRole).toString();
    if (!iconName.isEmpty()) {
        QColor iconColor = index.data(EditorListModel::IconColorRole).value<QColor>();
        if (!iconColor.isValid())
            iconColor = AppTheme::kPrimary;
        const QPixmap icon = IconMapper::getPixmap(iconName, iconColor, kIconSize, painter->device()->devicePixelRatioF());
        painter->drawPixmap(textLeft, card.center().y() - kIconSize / 2, icon);
        textLeft += kIconSize + kPadding;
    }
    int textRight = card.right() - 8;
    if (showDelete_)
        textRight = buttonRect(option.rect, Button::Delete).left() - 4;
    if (showEdit_)
        textRight = buttonRect(option.rect, Button::Edit).left() - 4;
    const int textWidth = std::max(textRight - textLeft, 10);

    const QString subtitle = index.data(EditorListModel::SubtitleRole).toString();
    const QStringList lines = subtitle.isEmpty() ? QStringList() : subtitle.split(QLatin1Char('\n')).mid(0, kMaxSubtitleLines);
    const int blockHeight = kTitleHeight + static_cast<int>(lines.size()) * kSubtitleLineHeight + (lines.isEmpty() ? 0 : 2);
    int y = card.center().y() - blockHeight / 2;

    QFont titleFont = option.font;
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    painter->setFont(titleFont);
    painter->setPen(AppTheme::textColor());
    const QString title = index.data(Qt::DisplayRole).toString();
    painter->drawText(QRect(textLeft, y, textWidth, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(titleFont).elidedText(title, Qt::ElideRight, textWidth));
    y += kTitleHeight + 2;

    QFont subtitleFont = option.font;
    subtitleFont.setPixelSize(13);
    painter->setFont(subtitleFont);
    painter->setPen(AppTheme::secondaryTextColor());
    const QFontMetrics subtitleMetrics(subtitleFont);
    for (const QString& line : lines) {
        painter->drawText(QRect(textLeft, y, textWidth, kSubtitleLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          subtitleMetrics.elidedText(line, Qt::ElideRight, textWidth));
        y += kSubtitleLineHeight;
    }

    const bool rowHovered = hoveredIndex_.isValid() && hoveredIndex_ == index;
    if (showEdit_)
        paintButton(painter, buttonRect(option.rect, Button::Edit), QStringLiteral("edit"), editColor(),
                    rowHovered && hoveredButton_ == Button::Edit);
    if (showDelete_)
        paintButton(painter, buttonRect(option.rect, Button::Delete), QStringLiteral("delete"), deleteColor(),
                    rowHovered && hoveredButton_ == Button::Delete);
    painter->restore();
}

// ---------------------------------------------------------------------------------------------
// View

EditorListView::EditorListView(QWidget* parent)
    : QListView(parent), model_(new EditorListModel(this)), delegate_(new EditorListDelegate(this)),
      editButton_(makeRowButton(QStringLiteral("rowEditButton"))),
      deleteButton_(makeRowButton(QStringLiteral("rowDeleteButton")))
{
    setModel(model_);
    setItemDelegate(delegate_);
    setUniformItemSizes(true);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; outline: none; }"));
    verticalScrollBar()->setSingleStep(24);
    editButton_->setIcon(IconMapper::uiIcon(QStringLiteral("edit"), editColor(), 24));
    deleteButton_->setIcon(IconMapper::uiIcon(QStringLiteral("delete"), deleteColor(), 24));
    connect(editButton_, &QToolButton::clicked, this, [this] { emitFor(EditorListDelegate::Button::Edit, currentIndex().row()); });
    connect(deleteButton_, &QToolButton::clicked, this,
            [this] { emitFor(EditorListDelegate::Button::Delete, currentIndex().row()); });
}

QToolButton* EditorListView::makeRowButton(const QString& objectName)
{
    auto* button = new QToolButton(viewport());
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 20px; background: transparent; }"
                                         "QToolButton:hover, QToolButton:focus { background: rgba(128,128,128,50); }"));
    button->hide();
    return button;
}

void EditorListView::setItems(QList<EditorListItem> items)
{
    const int previousRow = currentIndex().row();
    model_->setItems(std::move(items));
    if (previousRow >= 0 && model_->rowCount() > 0)
        setCurrentIndex(model_->index(std::min(previousRow, model_->rowCount() - 1)));
    updateGeometry();
    placeRowButtons();
}

int EditorListView::count() const { return model_->rowCount(); }

EditorListItem EditorListView::item(int row) const { return model_->items().value(row); }

void EditorListView::setButtonsShown(bool edit, bool remove)
{
    showEdit_ = edit;
    showDelete_ = remove;
    delegate_->setButtonsShown(edit, remove);
    placeRowButtons();
    viewport()->update();
}

void EditorListView::setFitToContents(bool fit)
{
    fitToContents_ = fit;
    setVerticalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Preferred, fit ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    updateGeometry();
}

QSize EditorListView::sizeHint() const
{
    if (!fitToContents_)
        return QListView::sizeHint();
    const int rows = model_->rowCount();
    return {QListView::sizeHint().width(), rows * EditorListDelegate::rowHeight(model_->subtitleLines()) + 2 * frameWidth()};
}

QSize EditorListView::minimumSizeHint() const
{
    return fitToContents_ ? sizeHint() : QListView::minimumSizeHint();
}

QRect EditorListView::buttonRect(int row, EditorListDelegate::Button button) const
{
    const QModelIndex index = model_->index(row);
    return index.isValid() ? EditorListDelegate::buttonRect(visualRect(index), button) : QRect();
}

EditorListDelegate::Button EditorListView::buttonAt(const QPoint& position, QModelIndex* index) const
{
    *index = indexAt(position);
    if (!index->isValid())
        return EditorListDelegate::Button::None;
    const QRect item = visualRect(*index);
    if (showDelete_ && EditorListDelegate::buttonRect(item, EditorListDelegate::Button::Delete).contains(position))
        return EditorListDelegate::Button::Delete;
    if (showEdit_ && EditorListDelegate::buttonRect(item, EditorListDelegate::Button::Edit).contains(position))
        return EditorListDelegate::Button::Edit;
    return EditorListDelegate::Button::None;
}

void EditorListView::emitFor(EditorListDelegate::Button button, int row)
{
    if (row < 0 || row >= count())
        return;
    switch (button) {
    case EditorListDelegate::Button::Edit:
        Q_EMIT editRequested(row);
        break;
    case EditorListDelegate::Button::Delete:
        Q_EMIT deleteRequested(row);
        break;
    case EditorListDelegate::Button::None:
        Q_EMIT rowActivated(row);
        break;
    }
}

void EditorListView::mousePressEvent(QMouseEvent* event)
{
    QModelIndex index;
    pressedButton_ = buttonAt(event->position().toPoint(), &index);
    pressedIndex_ = event->button() == Qt::LeftButton ? QPersistentModelIndex(index) : QPersistentModelIndex();
    QListView::mousePressEvent(event);
}

void EditorListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !pressedIndex_.isValid())
        return;
    QModelIndex index;
    const EditorListDelegate::Button button = buttonAt(event->position().toPoint(), &index);
    const int row = pressedIndex_.row();
    const bool sameTarget = index == pressedIndex_ && button == pressedButton_;
    pressedIndex_ = QPersistentModelIndex();
    if (sameTarget)
        emitFor(button, row);
}

void EditorListView::mouseMoveEvent(QMouseEvent* event)
{
    QModelIndex index;
    const EditorListDelegate::Button button = buttonAt(event->position().toPoint(), &index);
    delegate_->setHovered(index, button);
    viewport()->setCursor(index.isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    viewport()->update();
    QListView::mouseMoveEvent(event);
}

void EditorListView::leaveEvent(QEvent* event)
{
    delegate_->setHovered(QModelIndex(), EditorListDelegate::Button::None);
    viewport()->update();
    QListView::leaveEvent(event);
}

void EditorListView::keyPressEvent(QKeyEvent* event)
{
    const int row = currentIndex().row();
    if (row >= 0) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            emitFor(EditorListDelegate::Button::None, row);
            return;
        case Qt::Key_Delete:
            if (showDelete_)
                emitFor(EditorListDelegate::Button::Delete, row);
            return;
        default:
            break;
        }
    }
    QListView::keyPressEvent(event);
}

void EditorListView::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index = event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos()) : currentIndex();
    if (!index.isValid() || (!showEdit_ && !showDelete_))
        return;
    setCurrentIndex(index);
    const int row = index.row();
    QMenu menu(this);
    if (showEdit_)
        menu.addAction(IconMapper::uiIcon(QStringLiteral("edit"), editColor(), 20), QStringLiteral("Edit"), this,
                       [this, row] { emitFor(EditorListDelegate::Button::Edit, row); });
    if (showDelete_)
        menu.addAction(IconMapper::uiIcon(QStringLiteral("delete"), deleteColor(), 20), QStringLiteral("Delete"), this,
                       [this, row] { emitFor(EditorListDelegate::Button::Delete, row); });
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                   : viewport()->mapToGlobal(visualRect(index).center());
    menu.exec(at);
}

void EditorListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    placeRowButtons();
}

void EditorListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    placeRowButtons();
}

void EditorListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    placeRowButtons();
}

void EditorListView::updateGeometries()
{
    QListView::updateGeometries();
    placeRowButtons();
}

// The real buttons sit exactly over the painted ones of the current row, so keyboard and
// screen reader users reach the same actions that a mouse user clicks.
void EditorListView::placeRowButtons()
{
    const QModelIndex current = currentIndex();
    const QString title = current.isValid() ? current.data(Qt::DisplayRole).toString() : QString();
    const auto place = [&](QToolButton* button, EditorListDelegate::Button kind, bool shown, const QString& verb) {
        const QRect area = current.isValid() ? buttonRect(current.row(), kind) : QRect();
        const bool visible = shown && area.isValid() && viewport()->rect().intersects(area);
        if (visible) {
            button->setGeometry(area);
            button->setAccessibleName(verb + QLatin1Char(' ') + title);
            button->setToolTip(verb);
        }
        button->setVisible(visible);
    };
    place(editButton_, EditorListDelegate::Button::Edit, showEdit_, QStringLiteral("Edit"));
    place(deleteButton_, EditorListDelegate::Button::Delete, showDelete_, QStringLiteral("Delete"));
}
