#pragma once
#include "dish/CellScrollArea.h"

class TableView;

// What a table shows: sections of rows, each row a cell widget made by the
// data source (usually through TableView::dequeueReusableCell).
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView *tableView) { return 1; }
    virtual int tableView_numberOfRowsInSection(TableView *tableView, int section) = 0;
    virtual QWidget *tableView_cellForRowAtIndexPath(TableView *tableView, int section, int row) = 0;
};

// How a table's rows are sized and what a tap on one does.
class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;
    // A height below 1 takes the table's rowHeight.
    virtual int tableView_heightForRowAtIndexPath(TableView *tableView, int section, int row) { return 0; }
    virtual void tableView_didSelectRowAtIndexPath(TableView *tableView, int section, int row) {}
};

// A scrolling column of rows, the rows of every section one under the other.
// It refers to its data source and delegate without owning them; reloadData()
// asks them afresh. A tap (press and release inside a row) selects the row.
class TableView : public CellScrollArea
{
    Q_OBJECT
public:
    explicit TableView(QWidget *parent = nullptr);

    TableViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(TableViewDataSource *dataSource) { m_dataSource = dataSource; }
    TableViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(TableViewDelegate *delegate) { m_delegate = delegate; }

    int rowHeight = 44;

    void reloadData();

    // What the last reload shows, sections flattened in order.
    int numberOfRows() const { return int(cells().size()); }
    QWidget *cellForRow(int row) const { return cellAt(row); }
    // As a tap on the row.
    void selectRow(int row);

protected:
    void layoutCells() override;
    void cellTapped(int index) override { selectRow(index); }

private:
    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
};
