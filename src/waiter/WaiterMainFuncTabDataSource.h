#pragma once
#include "dish/TableView.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The waiter main screen's function list: one row per function code, in the
// order of Constance::WAITER_FUNC_T12 unless another list was written.
class WaiterMainFuncTabDataSource : public TableViewDataSource
{
public:
    // The list of codes; read first without a write, it is WAITER_FUNC_T12.
    const QStringList &waiterFunc();
    void setWaiterFunc(const QStringList &codes) { m_waiterFunc = codes; }

    // Registers the row on the list.
    static void registerCells(TableView *list);

    int numberOfSectionsInTableView(TableView *tableView) override;
    int tableView_numberOfRowsInSection(TableView *tableView, int section) override;
    QWidget *tableView_cellForRowAtIndexPath(TableView *tableView, int section, int row) override;

    // (title, icon name) of a function code; two empty texts for any other code.
    static std::pair<QString, QString> getWaiterFuncInfo(const QString &code);

private:
    std::optional<QStringList> m_waiterFunc;
};
