#pragma once
#include <QList>
#include <QPointer>
#include <QScrollArea>

class SendPaperShopCartTabCell;
class SendPaperShopCartTableDataSource;
class SendPaperShopCartTabDlg;

// The send-order screen's list: sections with a header, rows under each,
// one under the other in a scrolling column. The data source makes the rows,
// the delegate the headers and the heights; reloadData() asks both afresh
// (the widgets of the last reload go later: a reload may run inside a tap
// on one of them).
class SendPaperTableView : public QScrollArea
{
    Q_OBJECT
public:
    explicit SendPaperTableView(QWidget *parent = nullptr);

    SendPaperShopCartTableDataSource *dataSource = nullptr; // not owned
    SendPaperShopCartTabDlg *delegate = nullptr;            // not owned

    void reloadData();
    // A new row cell for the identifier SendPaperShopCartTabCell::TAG
    // (nullptr for another one).
    SendPaperShopCartTabCell *dequeueReusableCell(const QString &identifier);

    // What the last reload shows.
    int numberOfSections() const { return int(m_sections.size()); }
    QWidget *headerView(int section) const;
    int numberOfRows(int section) const;
    SendPaperShopCartTabCell *cellForRow(int section, int row) const;
    int reloadCount() const { return m_reloads; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Section
    {
        QPointer<QWidget> header;
        int headerHeight = 0;
        QList<QPointer<SendPaperShopCartTabCell>> rows;
        QList<int> rowHeights;
    };
    void layoutContent();
    QWidget *m_content = nullptr;
    QList<Section> m_sections;
    int m_reloads = 0;
};
