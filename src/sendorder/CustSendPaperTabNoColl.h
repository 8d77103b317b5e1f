#pragma once
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QSize>

class CustSendPaperTabNoCollCell;
class CustSendPaperTabNoDataSource;
class CustSendPaperTabNoDelgLyt;

// The whole-order memo screen's chip collection: the chips of each section
// left to right, wrapping, one section after another, scrolling vertically.
// reloadData() asks the data source and the delegate afresh (the chips of
// the last reload go later: a reload runs inside a tap on one of them).
class CustSendPaperTabNoColl : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr int kSpacing = 10;

    explicit CustSendPaperTabNoColl(QWidget *parent = nullptr);

    CustSendPaperTabNoDataSource *dataSource = nullptr; // not owned
    CustSendPaperTabNoDelgLyt *delegate = nullptr;      // not owned

    void reloadData();
    CustSendPaperTabNoCollCell *dequeueReusableCell(const QString &identifier);

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfItems(int section) const;
    CustSendPaperTabNoCollCell *cellForItem(int section, int item) const;
    // As a tap on the chip.
    void selectItem(int section, int item);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Section
    {
        QList<QPointer<CustSendPaperTabNoCollCell>> items;
        QList<QSize> sizes;
    };
    void layoutContent();
    QWidget *m_content = nullptr;
    QList<Section> m_sections;
    QPointer<QWidget> m_pressed;
};
