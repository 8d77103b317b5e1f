#pragma once
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QSize>
#include <functional>

// What the dish screens' table and collection share: a scroll area whose
// content holds cell widgets made by factories registered under an
// identifier, laid out afresh by the subclass after every reload and resize.
// A tap (press and release inside one cell) selects that cell.
class CellScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    // Cells are made by the factory registered under their identifier, as
    // children of the content.
    void registerCell(const QString &identifier, std::function<QWidget *(QWidget *parent)> factory);
    QWidget *dequeueReusableCell(const QString &identifier);

protected:
    // contentName names the content widget.
    CellScrollArea(const QString &contentName, QWidget *parent);

    // One cell of the last reload, sections flattened in order.
    struct Cell
    {
        QPointer<QWidget> widget;
        int section = 0;
        int index = 0;
        QSize size;
    };

    QWidget *content() const { return m_content; }
    const QList<Cell> &cells() const { return m_cells; }
    QWidget *cellAt(int index) const;
    // Lets the cells of the last reload go and forgets a press on one. They
    // go later: a reload may run inside a tap on one of them.
    void clearCells();
    // Moves a widget made for a reload into the content and watches it for taps.
    void adoptCell(QWidget *widget);
    void appendCell(const Cell &cell) { m_cells << cell; }

    // Places the cells for the current width.
    virtual void layoutCells() = 0;
    // A tap on the cell at that index.
    virtual void cellTapped(int index) = 0;

    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_content = nullptr;
    QHash<QString, std::function<QWidget *(QWidget *)>> m_factories;
    QList<Cell> m_cells;
    QPointer<QWidget> m_pressed;
};
