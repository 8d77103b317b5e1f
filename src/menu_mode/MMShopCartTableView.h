#pragma once
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QString>

// A line's place in the page-mode cart's table: section (dish kind) and row.
struct MMShopCartIndexPath
{
    int section = -1;
    int row = -1;
    bool operator==(const MMShopCartIndexPath &other) const = default;
};

class MMShopCartTableView;

// What the table shows: sections with a header each, rows of given heights.
// The cells are made (or taken back with dequeueReusableCell) by the source.
class MMShopCartTableDataSource
{
public:
    virtual ~MMShopCartTableDataSource() = default;
    virtual int numberOfSectionsInTableView(const MMShopCartTableView *table) const = 0;
    virtual int tableView_numberOfRowsInSection(const MMShopCartTableView *table, int section) const = 0;
    virtual qreal tableView_heightForHeaderInSection(const MMShopCartTableView *table, int section) const = 0;
    virtual QWidget *tableView_viewForHeaderInSection(MMShopCartTableView *table, int section) = 0;
    virtual qreal tableView_heightForRowAtIndexPath(const MMShopCartTableView *table,
                                                   const MMShopCartIndexPath &indexPath) const = 0;
    virtual QWidget *tableView_cellForRowAtIndexPath(MMShopCartTableView *table, const MMShopCartIndexPath &indexPath) = 0;
    virtual void tableView_didSelectRowAtIndexPath(MMShopCartTableView *table, const MMShopCartIndexPath &indexPath) = 0;
};

// The cart screen's table of lines: section headers and rows one under the
// other in a scrolling column, the footer view under the last row. Rows are
// as wide as the table. A tap on a row that no button of the row takes
// selects it. reloadData() asks the source afresh; the cells of the last
// reload may be taken back by their reuse identifier (their objectName),
// and the ones not taken back are deleted.
class MMShopCartTableView : public QScrollArea
{
    Q_OBJECT
public:
    explicit MMShopCartTableView(QWidget *parent = nullptr);
    ~MMShopCartTableView() override;

    MMShopCartTableDataSource *dataSource = nullptr; // not owned

    // The footer view under the rows; the table takes it over.
    void setTableFooterView(QWidget *footer);
    QWidget *tableFooterView() const { return m_footer; }

    void reloadData();
    // A cell of the last reload with that reuse identifier, or nullptr.
    QWidget *dequeueReusableCell(const QString &identifier);

    // What the last reload shows.
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRows(int section) const;
    QWidget *headerView(int section) const;
    QWidget *cellForRow(const MMShopCartIndexPath &indexPath) const;
    // The content's height (headers, rows and footer).
    int contentHeight() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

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
    QPointer<QWidget> m_footer;
    QList<Section> m_sections;
    QMultiHash<QString, QPointer<QWidget>> m_reusable;
};
