#pragma once
#include "mainmenu/MainMenuCellQueue.h"
#include "mainmenu/MainMenuIndexPath.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <functional>

// The kind table of the kind-list menu: sections one under the other, each
// a header row (when the delegate gives it a height) and its rows. It asks
// its data source and delegate afresh at every reloadData and refers to them
// without owning them. A tap on a row (press and release inside it) selects
// the row; headers carry their own buttons.
class MainMenuKindTableView : public QScrollArea
{
    Q_OBJECT
public:
    class DataSource
    {
    public:
        virtual ~DataSource() = default;
        virtual int numberOfSectionsInTableView(MainMenuKindTableView *tableView) = 0;
        virtual int tableView_numberOfRowsInSection(MainMenuKindTableView *tableView, int section) = 0;
        virtual QWidget *tableView_cellForRowAtIndexPath(MainMenuKindTableView *tableView,
                                                         const MainMenuIndexPath &indexPath) = 0;
    };
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual QWidget *tableView_viewForHeaderInSection(MainMenuKindTableView *tableView, int section)
        {
            return nullptr;
        }
        virtual int tableView_heightForHeaderInSection(MainMenuKindTableView *tableView, int section) { return 0; }
        virtual int tableView_heightForRowAtIndexPath(MainMenuKindTableView *tableView,
                                                      const MainMenuIndexPath &indexPath)
        {
            return 44;
        }
        virtual void tableView_willDisplayCell_forRowAtIndexPath(MainMenuKindTableView *tableView, QWidget *cell,
                                                                 const MainMenuIndexPath &indexPath)
        {
        }
        virtual void tableView_willDisplayHeaderView_forSection(MainMenuKindTableView *tableView, QWidget *view,
                                                                int section)
        {
        }
        virtual void tableView_didSelectRowAtIndexPath(MainMenuKindTableView *tableView,
                                                       const MainMenuIndexPath &indexPath)
        {
        }
    };

    using Factory = MainMenuCellQueue::Factory;

    explicit MainMenuKindTableView(QWidget *parent = nullptr);

    DataSource *dataSource() const { return m_dataSource; }
    void setDataSource(DataSource *dataSource) { m_dataSource = dataSource; }
    Delegate *delegate() const { return m_delegate; }
    void setDelegate(Delegate *delegate) { m_delegate = delegate; }

    void registerCell(const QString &identifier, Factory factory);
    QWidget *dequeueReusableCell(const QString &identifier);

    void reloadData();

    // What the last reload shows.
    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRows(int section) const;
    QWidget *headerView(int section) const;
    QWidget *cellForRow(const MainMenuIndexPath &indexPath) const;
    QRect rectForRow(const MainMenuIndexPath &indexPath) const;
    // As a tap on the row.
    void selectRow(const MainMenuIndexPath &indexPath);
    // The delegate's look applied again to the rows shown at those places
    // (a row the table does not show is passed over).
    void redisplayRows(const QList<MainMenuIndexPath> &indexPaths);
    // Scrolls the row to the middle of the view (as far as the content allows).
    void scrollToRowAtMiddle(const MainMenuIndexPath &indexPath, bool animated);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Row
    {
        QPointer<QWidget> cell;
        int height = 0;
    };
    struct Section
    {
        QPointer<QWidget> header;
        int headerHeight = 0;
        QList<Row> rows;
    };
    void layoutContent();

    QWidget *m_content = nullptr;
    DataSource *m_dataSource = nullptr;
    Delegate *m_delegate = nullptr;
    MainMenuCellQueue m_cells;
    QList<Section> m_sections;
    QPointer<QWidget> m_pressed;
};
