#pragma once
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <vector>

class SendPaperShopCartTabCell;
class SendPaperShopCartTableDataSource;
class SendPaperShopCartTabDlg;

// The send-order screen's list: sections with a header, rows under each,
// one under the other in a scrolling column. The delegate gives the headers
// and the heights, the data source the rows.
//
// Only the headers and rows in view exist, as on the tablet's table view:
// the list asks for a row (and a header) each time one comes into view (at
// reloadData, on scrolling and on a resize), in index order, and puts the
// rows that leave the view into a queue that dequeueReusableCell hands out
// again. reloadData() asks both afresh; reloadRows() and
// reloadSectionHeader() ask again for single rows and headers whose line
// changed. Neither deletes a row at once: a reload may run inside a tap on
// one of them.
class SendPaperTableView : public QScrollArea
{
    Q_OBJECT
public:
    // A row's place: its section and its row in the section.
    struct IndexPath
    {
        int section = 0;
        int row = 0;
        bool operator==(const IndexPath &other) const { return section == other.section && row == other.row; }
    };

    explicit SendPaperTableView(QWidget *parent = nullptr);

    SendPaperShopCartTableDataSource *dataSource = nullptr; // not owned
    SendPaperShopCartTabDlg *delegate = nullptr;            // not owned

    // Every count and height asked again, the rows and headers in view made
    // or filled again.
    void reloadData();
    // These rows asked of the data source again (with their heights) when
    // they are in view; a place the list does not have is left out.
    void reloadRows(const QList<IndexPath> &rows);
    // The section's header asked of the delegate again when it is in view.
    void reloadSectionHeader(int section);
    // A row cell for the identifier SendPaperShopCartTabCell::TAG (nullptr
    // for another one): one that left the view, made ready for reuse, or a
    // new one.
    SendPaperShopCartTabCell *dequeueReusableCell(const QString &identifier);

    // What the last reload counted.
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRows(int section) const;
    // The row's and the header's frames in the list's content; empty for a
    // place the list does not have.
    QRect rectForRow(int section, int row) const;
    QRect rectForHeader(int section) const;
    // The header and the row on display at a place; nullptr when it is not
    // in view.
    QWidget *headerView(int section) const;
    SendPaperShopCartTabCell *cellForRow(int section, int row) const;
    int reloadCount() const { return m_reloads; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Section
    {
        int top = 0; // in content coordinates
        int headerHeight = 0;
        std::vector<int> rowTops; // in content coordinates
        std::vector<int> rowHeights;
        int bottom() const { return rowTops.empty() ? top + headerHeight : rowTops.back() + rowHeights.back(); }
    };
    static quint64 key(int section, int row) { return (quint64(quint32(section)) << 32) | quint32(row); }
    int rowHeightAt(int section, int row) const;
    void layoutSections();
    void updateVisible();
    void place(QWidget *view, const QRect &frame);
    void recycle(SendPaperShopCartTabCell *cell);
    void dropHeader(QWidget *header);

    QWidget *m_content = nullptr;
    std::vector<Section> m_sections;
    QHash<quint64, QPointer<SendPaperShopCartTabCell>> m_rows; // in view, by place
    QHash<int, QPointer<QWidget>> m_headers;                    // in view, by section
    QList<QPointer<SendPaperShopCartTabCell>> m_reusable;
    int m_reloads = 0;
    bool m_updating = false;
};
