#pragma once
#include "foundation/BaseView.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QScrollArea>
#include <optional>

class VipTableView;

// A row's place in a table.
struct VipIndexPath
{
    int section = 0;
    int row = 0;
    bool operator==(const VipIndexPath &other) const = default;
};

// A row of the member screens' tables. Rows come from interface files named
// after their class (BaseView::registerXib) and are made by the table under
// that name as reuse identifier (XibCells::registXibCell). The table places
// a row through setFrame, which a row may override to adjust the rectangle
// it is given; frame() is the rectangle as it then stands.
class VipTableViewCell : public BaseView
{
    Q_OBJECT
public:
    explicit VipTableViewCell(QWidget *parent = nullptr);

    virtual void setFrame(const QRectF &frame);
    QRectF frame() const { return m_frame; }

    // Called by the table whenever the row's selection state is set.
    virtual void setSelected(bool selected, bool animated);
    bool isSelected() const { return m_selected; }

protected:
    // Places the subviews for the current size.
    virtual void layoutSubviews() {}
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF m_frame;
    bool m_selected = false;
};

// What a table shows; asked afresh at every reloadData.
class VipTableViewDataSource
{
public:
    virtual ~VipTableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(VipTableView *tableView) { return 1; }
    virtual int tableView_numberOfRowsInSection(VipTableView *tableView, int section) = 0;
    // A row from VipTableView::dequeueReusableCell.
    virtual VipTableViewCell *tableView_cellForRowAtIndexPath(VipTableView *tableView,
                                                              const VipIndexPath &indexPath) = 0;
};

// Heights, section headers and taps; a table without one uses its rowHeight,
// no section headers, and only selects a tapped row.
class VipTableViewDelegate
{
public:
    virtual ~VipTableViewDelegate() = default;
    // VipTableView::automaticDimension: the row's own height.
    virtual qreal tableView_heightForRowAtIndexPath(VipTableView *tableView, const VipIndexPath &indexPath);
    virtual qreal tableView_heightForHeaderInSection(VipTableView *tableView, int section) { return 0; }
    // A new view, or nullptr; the table owns it.
    virtual QWidget *tableView_viewForHeaderInSection(VipTableView *tableView, int section) { return nullptr; }
    virtual void tableView_didSelectRowAtIndexPath(VipTableView *tableView, const VipIndexPath &indexPath) {}
};

// A vertical table in the tablet's manner: an optional header and footer
// view that scroll with the rows, sections with optional header views, rows
// of their own heights, one selected row at most. A tap on a row selects it
// and tells the delegate; a drag or the wheel scrolls. No separators and no
// scroll indicators.
class VipTableView : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr qreal automaticDimension = -1;

    explicit VipTableView(QWidget *parent = nullptr);

    VipTableViewDataSource *dataSource = nullptr; // not owned
    VipTableViewDelegate *delegate = nullptr;     // not owned
    qreal rowHeight = 44;
    qreal estimatedRowHeight = 0;

    // The views above the first and below the last section, each as wide as
    // the table and as high as it is; the table owns them.
    void setTableHeaderView(QWidget *view);
    QWidget *tableHeaderView() const { return m_header; }
    void setTableFooterView(QWidget *view);
    QWidget *tableFooterView() const { return m_footer; }

    // Asks the data source and the delegate for the whole table again; the
    // selection is cleared.
    void reloadData();
    // A new row from the interface file registered under identifier, or
    // nullptr when none is registered.
    VipTableViewCell *dequeueReusableCell(const QString &identifier);

    // What the last reload shows.
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    VipTableViewCell *cellForRowAtIndexPath(const VipIndexPath &indexPath) const;
    QWidget *headerViewForSection(int section) const;
    // The height the row was given, in points.
    qreal heightOfRow(const VipIndexPath &indexPath) const;
    // Where the row's slot begins, in the table's content.
    qreal topOfRow(const VipIndexPath &indexPath) const;

    std::optional<VipIndexPath> indexPathForSelectedRow() const { return m_selected; }
    // Selects a row as a tap would, without telling the delegate.
    void selectRowAtIndexPath(const VipIndexPath &indexPath, bool animated);
    // A tap on the row: selects it and tells the delegate.
    void tapRow(const VipIndexPath &indexPath);

    void setBorder(const QColor &color, int width);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Section
    {
        QPointer<QWidget> header;
        qreal headerHeight = 0;
        QList<QPointer<VipTableViewCell>> rows;
        QList<qreal> heights;
    };
    void clearContent();
    void layoutContent();
    // Puts view in the table (header, footer, section header or row).
    void adopt(QWidget *view);
    // The table header or footer slot takes view; the one it held goes.
    void replaceView(QPointer<QWidget> &slot, QWidget *view);
    void follow(QWidget *view);
    std::optional<VipIndexPath> indexPathOf(const QObject *cell) const;

    QWidget *m_content = nullptr;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_footer;
    QList<Section> m_sections;
    std::optional<VipIndexPath> m_selected;
    // The view a press went to: a release on it is a tap.
    QPointer<QWidget> m_pressed;
};
