#pragma once
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <functional>

class TDTableView;

// What a table of the return and gift screens shows: sections, each with an
// optional header view and its rows, with their heights.
class TDTableDataSource
{
public:
    virtual ~TDTableDataSource() = default;
    virtual int numberOfSectionsInTableView(TDTableView *tableView) = 0;
    virtual int tableView_numberOfRowsInSection(TDTableView *tableView, int section) = 0;
    virtual QWidget *tableView_cellForRowAtIndexPath(TDTableView *tableView, int section, int row) = 0;
    virtual int tableView_heightForRowAtIndexPath(TDTableView *tableView, int section, int row) = 0;
    // A height below 1 shows no header.
    virtual int tableView_heightForHeaderInSection(TDTableView *tableView, int section) = 0;
    // A new view, owned by the table from then on; nullptr for none.
    virtual QWidget *tableView_viewForHeaderInSection(TDTableView *tableView, int section) = 0;
};

// A scrolling column of sections: each section's header, then its rows. It
// refers to its data source without owning it; reloadData() asks it afresh.
// Rows are reused: a reload hands the data source back the cells of the
// previous one, in the order they were shown, so a row whose place has not
// changed is drawn by the same cell (a cell may reload its own table from
// one of its buttons and go on with its work).
class TDTableView : public QScrollArea
{
    Q_OBJECT
public:
    explicit TDTableView(QWidget *parent = nullptr);

    TDTableDataSource *dataSource = nullptr;

    void reloadData();
    // A cell for identifier: the next one the last reload showed, else a
    // new one from make (its parent is the table's content).
    QWidget *dequeueReusableCell(const QString &identifier, const std::function<QWidget *(QWidget *parent)> &make);

    // What the last reload shows.
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRows(int section) const;
    QWidget *cellForRow(int section, int row) const;
    QWidget *headerView(int section) const;
    // The height of everything the last reload shows.
    int contentHeight() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Section
    {
        QPointer<QWidget> header;
        int headerHeight = 0;
        QList<QPointer<QWidget>> rows;
        QList<int> rowHeights;
    };
    void layoutContent();

    QWidget *m_content = nullptr;
    QList<Section> m_sections;
    QHash<QString, QList<QPointer<QWidget>>> m_reusable;
};
