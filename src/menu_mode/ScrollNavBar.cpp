/*
 * Implements a title strip over a horizontally paging content area. The segment moves its content
 * widget by a negative x offset; a horizontal drag past the tap slop pages it, snaps to a whole
 * page on release and reports through didEndDecelerating. The bar builds its title buttons in
 * initTitle, then parents the page views into a fresh segment in initSegmentView. initTitle must
 * run first, because it sets the screenSize the segment is sized from. A title tap tells the
 * delegate, pages the content, scrolls the strip and recolours the titles; the end of a swipe
 * marks the title of the page reached.
 */
#include "menu_mode/ScrollNavBar.h"

#include "menu_mode/ButtonMeasure.h"
#include "menu_mode/MMTableView.h"
#include "menu_mode/MMViews.h"

#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {
// This is the working area: the strip is this wide, and each content page is this size.
constexpr qreal kWorkWidth = 628;
constexpr qreal kWorkHeight = 350;
const QColor kSelectedTitle = QColor(0, 174, 0);
// This grey is used only when the strip is built; later recolouring uses black.
const QColor kFirstTitles = QColor(92, 92, 92);
} // namespace

// ---------------------------------------------------------------- segment

ScrollNavBarSegment::ScrollNavBarSegment(QWidget *parent)
    : QWidget(parent)
{
    m_content = new QWidget(this);
}

void ScrollNavBarSegment::setContentSize(const QSize &size) { m_content->resize(size); }

QSize ScrollNavBarSegment::contentSize() const { return m_content->size(); }

void ScrollNavBarSegment::setContentOffsetX(qreal x)
{
    m_offset = x;
    // The content widget moves left by the offset rounded to whole pixels, while m_offset keeps
    // the exact value.
    m_content->move(-qRound(x), 0);
}

void ScrollNavBarSegment::scrollRectToVisible(const QRectF &rect)
{
    // The offset ranges from 0 to the content width minus the view width, or stays 0 when the
    // content is narrower. Example: content 1884 wide and view 628 give a maximum of 1256; a rect
    // at 628–1256 seen from offset 0 gives x = 1256 - 628 = 628.
    const qreal maximum = qMax(0, contentSize().width() - width());
    qreal x = m_offset;
    if (rect.left() < x)
        x = rect.left();
    else if (rect.right() > x + width())
        x = rect.right() - width();
    setContentOffsetX(std::clamp(x, 0.0, maximum));
}

// A drag is claimed only when it is more horizontal than vertical.
bool ScrollNavBarSegment::acceptsDrag(const QPointF &delta) const { return qAbs(delta.x()) > qAbs(delta.y()); }

void ScrollNavBarSegment::dragBegan(const QPointF &globalStart)
{
    m_dragging = true;
    m_pressGlobal = globalStart;
    m_dragStartOffset = m_offset;
}

void ScrollNavBarSegment::dragMoved(const QPointF &global)
{
    // The content follows the finger: a move right by d lowers the offset by d, with no clamping
    // while dragging.
    setContentOffsetX(m_dragStartOffset - (global.x() - m_pressGlobal.x()));
}

void ScrollNavBarSegment::dragEnded(const QPointF &global)
{
    m_dragging = false;
    const qreal w = width();
    const qreal moved = global.x() - m_pressGlobal.x();
    // The page where the drag began is nudged by the swipe: more than 15% of the width to the left
    // goes to the next page, 15% to the right to the previous one. Example: with width 628 the
    // threshold is 94.2, so a move of -120 from page 1 lands on page 2.
    int page = w > 0 ? int(std::round(m_dragStartOffset / w)) : 0;
    if (moved <= -0.15 * w)
        ++page;
    else if (moved >= 0.15 * w)
        --page;
    // The page count rounds up and is at least 1: content 1884 wide over 628 gives 3 pages, so the
    // page is kept within 0–2.
    const int pages = w > 0 ? qMax(1, int(std::ceil(contentSize().width() / w))) : 1;
    page = std::clamp(page, 0, pages - 1);
    setContentOffsetX(page * w);
    if (didEndDecelerating)
        didEndDecelerating();
}

void ScrollNavBarSegment::mousePressEvent(QMouseEvent *event)
{
    // Only a left-button press arms dragging; any other press is accepted and then ignored on move
    // and release.
    m_pressed = event->button() == Qt::LeftButton;
    m_dragging = false;
    m_pressGlobal = event->globalPosition();
    event->accept();
}

void ScrollNavBarSegment::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPointF delta = event->globalPosition() - m_pressGlobal;
    // A drag starts only after the horizontal move exceeds the tap slop; it is measured from the
    // point where the press began.
    if (!m_dragging && qAbs(delta.x()) > MMTapRecognizer::kSlop)
        dragBegan(m_pressGlobal);
    if (m_dragging)
        dragMoved(event->globalPosition());
    event->accept();
}

void ScrollNavBarSegment::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    // A release without a drag leaves the offset as it is.
    if (m_dragging)
        dragEnded(event->globalPosition());
    event->accept();
}

// ---------------------------------------------------------------- bar

ScrollNavBar::ScrollNavBar(const QRectF &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame.toRect());
}

void ScrollNavBar::setTitleColor(QPushButton *button, const QColor &colour)
{
    // The colour is also kept as a property, and titleColor reads it back from there.
    button->setProperty("mmTitleColor", colour);
    button->setStyleSheet(QStringLiteral("QPushButton { background: rgb(204, 204, 204); border: 2px solid rgb(128, 128, "
                                         "128); border-radius: 8px; font-size: 22px; color: %1; }")
                              .arg(colour.name()));
}

QColor ScrollNavBar::titleColor(int index) const
{
    if (index < 0 || index >= btnList.size())
        return {};
    return btnList[index]->property("mmTitleColor").value<QColor>();
}

void ScrollNavBar::initTitle(const QStringList &titles, bool isScroll)
{
    // An empty list changes nothing, not even the mode.
    if (titles.isEmpty())
        return;
    bIsTitleScroll = isScroll;
    screenSize = QRectF(0, 0, kWorkWidth, kWorkHeight);
    btnList.clear();

    // The clipping view and its strip are made once and reused by later calls.
    if (!titleScrollView) {
        titleScrollView = new QWidget(this);
        titleScrollView->setObjectName(QStringLiteral("titleScrollView"));
        titleStrip = new QWidget(titleScrollView);
    }
    titleScrollView->setGeometry(0, 0, int(kWorkWidth), 50);
    QWidget *strip = titleStrip;

    // In scrolling mode averageItemWidth keeps its earlier value (0 at first), and each button is
    // re-framed below.
    if (!isScroll)
        averageItemWidth = kWorkWidth / titles.size();
    qreal total = 0;
    qreal x = 0;
    for (int i = 0; i < titles.size(); ++i) {
        auto *button = new QPushButton(titles[i], strip);
        button->setFocusPolicy(Qt::NoFocus);
        button->setProperty("tag", i);
        button->setGeometry(qRound(i * averageItemWidth), 0, qRound(averageItemWidth), 40);
        setTitleColor(button, i == 0 ? kSelectedTitle : kFirstTitles);
        connect(button, &QPushButton::clicked, this, [this, button] { onClickListener(button); });
        if (isScroll) {
            const qreal w = ButtonMeasure::getWidthWithTitle(titles[i], MMViews::systemFont(15));
            // Each title gets at least 135 of room plus 20; the button is 10 narrower and starts 5
            // past the previous button's right edge. Example: a title measuring 100 gets a cell of
            // 155 and a button 145 wide.
            const qreal cell = qMax(w, 135.0) + 20;
            button->setGeometry(qRound(x + 5), 0, qRound(cell - 10), 40);
            x = button->geometry().x() + button->width();
            total += cell;
        }
        button->show();
        btnList.append(button);
    }
    if (isScroll) {
        // A strip narrower than the work width is centred by moving its clipping view. Example: a
        // total of 468 puts the view at x 80, 468 wide.
        if (total < kWorkWidth)
            titleScrollView->setGeometry(qRound((kWorkWidth - total) / 2), 0, qRound(total), 50);
        strip->resize(qRound(total), 50);
    } else {
        strip->resize(qRound(averageItemWidth * titles.size()), 50);
    }
    titleScrollView->show();
}

void ScrollNavBar::initSegmentView(const QList<QWidget *> &views)
{
    if (views.isEmpty())
        return;
    if (segmentScroll)
        segmentScroll->deleteLater();
    segmentScroll = new ScrollNavBarSegment(this);
    // The segment sits just under the title view, then is moved to y 49 (48.5 rounded).
    segmentScroll->setGeometry(0, 48, int(screenSize.width()), int(screenSize.height()));
    segmentScroll->move(0, qRound(48.5));
    // There is one page of screenSize per view, laid side by side; the views' own frames must
    // place them in their pages.
    segmentScroll->setContentSize(QSize(int(views.size() * screenSize.width()), int(screenSize.height())));
    segmentScroll->didEndDecelerating = [this] { scrollViewDidEndDecelerating(segmentScroll); };
    for (QWidget *view : views) {
        // Reparenting into the content widget makes the segment the views' owner.
        view->setParent(segmentScroll->contentView());
        view->show();
    }
    segmentScroll->show();
}

void ScrollNavBar::onClickListener(QPushButton *button)
{
    const int t = button->property("tag").toInt();
    if (delegate)
        delegate->onChangeListener(t);
    if (segmentScroll) {
        // Tapped index t pages to x = t times the segment width. Example: t 2 on a 628-wide area
        // asks for 1256–1884, which scrollRectToVisible clamps to the content.
        const QRect area = segmentScroll->geometry();
        segmentScroll->scrollRectToVisible(QRectF(t * area.width(), area.y(), area.width(), area.height()));
    }
    QPointF from, to;
    if (bIsTitleScroll) {
        // If nLastIndex falls outside the list, from stays at the origin.
        if (nLastIndex >= 0 && nLastIndex < btnList.size()) {
            const QRect previous = btnList[nLastIndex]->geometry();
            from = QPointF(previous.x() + previous.width() / 2.0, 45);
        }
        const QRect tapped = button->geometry();
        to = QPointF(tapped.x() + tapped.width() / 2.0, 45);
    } else {
        from = QPointF(nLastIndex * averageItemWidth + averageItemWidth / 2, 45);
        to = QPointF(t * averageItemWidth + averageItemWidth / 2, 45);
    }
    // This only records the move; nothing animates it.
    startLineMoveAnimFromValue(from, to, 0.3);
    titleLabelMoveLogic(t);
    // The previous index is replaced only after the move has been computed from it.
    nLastIndex = t;
    updateTitleBtnStatus(t);
}

void ScrollNavBar::titleLabelMoveLogic(int index)
{
    if (!bIsTitleScroll || !titleScrollView || index < 0 || index >= btnList.size())
        return;
    // As far as the strip allows, the title comes to the strip's left edge.
    const int maximum = qMax(0, titleStrip->width() - titleScrollView->width());
    // Example: a strip 900 wide in a 628-wide view gives a maximum of 272; a title at x 400 moves
    // the strip to -272, and one at 150 moves it to -150.
    titleStrip->move(-std::clamp(btnList[index]->x(), 0, maximum), 0);
}

void ScrollNavBar::updateTitleBtnStatus(int index)
{
    for (int i = 0; i < btnList.size(); ++i)
        setTitleColor(btnList[i], i == index ? kSelectedTitle : QColor(Qt::black));
}

void ScrollNavBar::resetBottomLineWidth(int) {}

void ScrollNavBar::startLineMoveAnimFromValue(const QPointF &from, const QPointF &to, double duration)
{
    moveAnimation.fromValue = from;
    moveAnimation.toValue = to;
    moveAnimation.duration = duration;
}

void ScrollNavBar::scrollViewDidEndDecelerating(QWidget *scrollView)
{
    if (!segmentScroll || scrollView != segmentScroll)
        return;
    const int w = segmentScroll->width();
    // The offset is truncated to a page index; after dragEnded it is a whole multiple of the
    // width.
    int i = w > 0 ? int(segmentScroll->contentOffsetX() / w) : 0;
    // A page without a title keeps the last title marked.
    if (i >= btnList.size())
        i = int(btnList.size()) - 1;
    nLastIndex = i;
    titleLabelMoveLogic(i);
    updateTitleBtnStatus(i);
}

void ScrollNavBar::reloadTableViewDate()
{
    if (!segmentScroll)
        return;
    // Only direct children of the content widget are checked, so a table nested deeper is not
    // reloaded.
    for (QObject *child : segmentScroll->contentView()->children()) {
        if (auto *table = qobject_cast<MMTableView *>(child))
            table->reloadData();
    }
}
