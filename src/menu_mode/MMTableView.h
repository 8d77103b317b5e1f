#pragma once
#include "menu_mode/MMGestures.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>
#include <functional>

class MMTableView;
class QAbstractButton;

// A reusable row of a table (or page of a paged view): made once by a data
// source under its reuse identifier and handed out again by
// dequeueReusableCell once it has left the screen.
class MMTableViewCell : public QWidget
{
    Q_OBJECT
public:
    explicit MMTableViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);
    QString reuseIdentifier() const { return m_reuseIdentifier; }
    // The tables draw no selection highlight: every row of this menu draws
    // its own state; the style is kept for the data sources that set it.
    enum class SelectionStyle { None, Default };
    SelectionStyle selectionStyle = SelectionStyle::Default;

protected:
    // Places the subviews for the current size (after every resize).
    virtual void layoutSubviews() {}
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_reuseIdentifier;
};

// What a table shows: asked afresh at every reload, and for the rows that
// come into view while it scrolls.
class MMTableViewDataSource
{
public:
    virtual ~MMTableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(MMTableView *table) { return 1; }
    virtual int tableView_numberOfRowsInSection(MMTableView *table, int section) = 0;
    virtual qreal tableView_heightForHeaderInSection(MMTableView *table, int section) { return 0; }
    // A new header view, or nullptr for none; the table owns it.
    virtual QWidget *tableView_viewForHeaderInSection(MMTableView *table, int section) { return nullptr; }
    virtual qreal tableView_heightForRowAtIndexPath(MMTableView *table, int section, int row) { return 44; }
    // A cell from dequeueReusableCell, or a new one.
    virtual MMTableViewCell *tableView_cellForRowAtIndexPath(MMTableView *table, int section, int row) = 0;
    virtual void tableView_didSelectRowAtIndexPath(MMTableView *table, int section, int row) {}
};

// A vertical table in the tablet's manner: sections with optional headers,
// rows of their own heights, only the rows in view made, rows that leave
// the view kept for reuse by identifier. A tap on a row selects it; a drag
// scrolls (also when it starts on a tappable part of a row, a button
// included: the button then does not act); the wheel scrolls. No scroll
// indicators.
class MMTableView : public QAbstractScrollArea, public MMDragTarget
{
    Q_OBJECT
public:
    explicit MMTableView(QWidget *parent = nullptr);
    ~MMTableView() override;

    MMTableViewDataSource *dataSource = nullptr; // not owned
    // Runs when a drag begins, and when the table comes to rest after a drag.
    std::function<void()> willBeginDragging;
    std::function<void()> didEndDecelerating;

    // Asks the data source for the whole table again.
    void reloadData();
    // A cell of that identifier that has left the screen, ready for reuse;
    // nullptr when none waits.
    MMTableViewCell *dequeueReusableCell(const QString &identifier);

    // What the last reload counted.
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    // The cell or header on screen; nullptr when not in view.
    MMTableViewCell *cellForRowAtIndexPath(int section, int row) const;
    QWidget *headerViewForSection(int section) const;
    QList<MMTableViewCell *> visibleCells() const;
    // In content coordinates.
    QRect rectForRowAtIndexPath(int section, int row) const;
    int contentHeight() const { return m_contentHeight; }
    int contentOffset() const;
    void setContentOffset(int y);
    void scrollToRow(int section, int row);
    // The row under a point of the viewport: {section, row}, or {-1, -1}.
    std::pair<int, int> indexPathForPoint(const QPoint &viewportPoint) const;

    // MMDragTarget: vertical drags.
    bool acceptsDrag(const QPointF &delta) const override;
    void dragBegan(const QPointF &globalStart) override;
    void dragMoved(const QPointF &global) override;
    void dragEnded(const QPointF &global) override;

protected:
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Section
    {
        int headerTop = 0;
        int headerHeight = 0;
        QVector<int> rowTops;
        QVector<int> rowHeights;
    };
    struct Visible
    {
        int section;
        int row; // -1 for the section header
        bool operator==(const Visible &o) const { return section == o.section && row == o.row; }
    };
    friend size_t qHash(const Visible &v, size_t seed) { return qHashMulti(seed, v.section, v.row); }

    void recycleAll();
    // The buttons of a row handed out are followed (eventFilter).
    void followButtons(QWidget *row);
    void layoutVisible();
    void updateScrollRange();

    QVector<Section> m_sections;
    int m_contentHeight = 0;
    QHash<Visible, QPointer<QWidget>> m_visible;
    QHash<QString, QList<QPointer<MMTableViewCell>>> m_pool;
    bool m_inLayout = false;
    // The press being followed on the viewport.
    bool m_pressed = false;
    // The press being followed on a button of a row, which took it.
    QPointer<QAbstractButton> m_pressedButton;
    bool m_dragging = false;
    QPointF m_pressGlobal;
    int m_dragStartOffset = 0;
};
