#pragma once
#include <QList>
#include <QPointer>
#include <QScrollArea>

class ShopCartTabCell;
class ShopCartTabDataSource;
class ShopCartTabDelg;

// The pop-up cart's table: one section per cart line, its header drawn by
// the delegate, its rows (set-meal items) by the data source, one under the
// other in a scrolling column. reloadData() asks both afresh.
class ShopCartTableView : public QScrollArea
{
    Q_OBJECT
public:
    explicit ShopCartTableView(QWidget *parent = nullptr);

    ShopCartTabDataSource *dataSource = nullptr; // not owned
    ShopCartTabDelg *delegate = nullptr;         // not owned

    void reloadData();
    // A new cell for the identifier ShopCartTabCell::TAG, a child of the
    // table (nullptr for any other identifier).
    ShopCartTabCell *dequeueReusableCell(const QString &identifier);

    // What the last reload shows.
    int numberOfSections() const { return int(m_sections.size()); }
    ShopCartTabCell *headerView(int section) const;
    int numberOfRows(int section) const;
    ShopCartTabCell *cellForRow(int section, int row) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Section
    {
        QPointer<ShopCartTabCell> header;
        int headerHeight = 0;
        QList<QPointer<ShopCartTabCell>> rows;
        QList<int> rowHeights;
    };
    void layoutContent();
    QWidget *m_content = nullptr;
    QList<Section> m_sections;
};
