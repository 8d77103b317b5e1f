#pragma once
#include "menu_mode/MMGestures.h"
#include "menu_mode/MMTableView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>

class MMPageCollectionView;

class MMPageCollectionDataSource
{
public:
    virtual ~MMPageCollectionDataSource() = default;
    virtual int collectionView_numberOfItemsInSection(MMPageCollectionView *view, int section) = 0;
    // A cell from dequeueReusableCell, or a new one.
    virtual MMTableViewCell *collectionView_cellForItemAtIndexPath(MMPageCollectionView *view, int item) = 0;
};

// A horizontally paged collection of one section: items of one size side by
// side (no spacing), one page the width of the view. Only the items in view
// are made; items that leave the view wait for reuse by identifier. A drag
// turns the page when it went far enough (else it springs back), and the
// left and right arrow keys turn it too; both end with didEndDecelerating.
class MMPageCollectionView : public QWidget, public MMDragTarget
{
    Q_OBJECT
public:
    explicit MMPageCollectionView(QWidget *parent = nullptr);

    MMPageCollectionDataSource *dataSource = nullptr; // not owned
    std::function<void()> willBeginDragging;
    std::function<void()> didEndDecelerating;

    // The size of every item (the flow layout's item size).
    QSize itemSize() const { return m_itemSize; }
    void setItemSize(const QSize &size);

    void reloadData();
    MMTableViewCell *dequeueReusableCell(const QString &identifier);
    int numberOfItems() const { return m_count; }
    // The cell of that item on screen, or nullptr.
    MMTableViewCell *cellForItem(int item) const;
    // The items on screen with their cells, in item order.
    QList<std::pair<int, MMTableViewCell *>> visibleItems() const;

    qreal contentOffsetX() const { return m_offset; }
    // Moves the content without animation; the delegate is not told.
    void setContentOffsetX(qreal x);
    int pageWidth() const { return m_itemSize.width() > 0 ? m_itemSize.width() : width(); }

    // Turns to the next (1) or previous (-1) page, as a finished swipe.
    void turnPage(int step);

    bool acceptsDrag(const QPointF &delta) const override;
    void dragBegan(const QPointF &globalStart) override;
    void dragMoved(const QPointF &global) override;
    void dragEnded(const QPointF &global) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void layoutVisible();
    qreal maxOffset() const;

    QSize m_itemSize;
    int m_count = 0;
    qreal m_offset = 0;
    QHash<int, QPointer<MMTableViewCell>> m_visible;
    QHash<QString, QList<QPointer<MMTableViewCell>>> m_pool;
    bool m_inLayout = false;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressGlobal;
    qreal m_dragStartOffset = 0;
};
