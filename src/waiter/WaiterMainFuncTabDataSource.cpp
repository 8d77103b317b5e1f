/*
 * Feeds the waiter function list: one section with one row per function code. Each row is filled
 * from a fixed table of code, title and icon name. The code list is filled from
 * Constance::WAITER_FUNC_T12 on its first read, unless setWaiterFunc has set it before.
 */
#include "waiter/WaiterMainFuncTabDataSource.h"

#include "foundation/Constance.h"
#include "waiter/WaiterImages.h"
#include "waiter/WaiterMainFuncTabCell.h"

#include <QLabel>

const QStringList &WaiterMainFuncTabDataSource::waiterFunc()
{
    // Only a read with no list set fills it; a list set later replaces it.
    if (!m_waiterFunc)
        m_waiterFunc = Constance::WAITER_FUNC_T12;
    return *m_waiterFunc;
}

void WaiterMainFuncTabDataSource::registerCells(TableView *list)
{
    list->registerCell(QLatin1String(WaiterMainFuncTabCell::TAG),
                       [](QWidget *parent) { return new WaiterMainFuncTabCell(parent); });
}

int WaiterMainFuncTabDataSource::numberOfSectionsInTableView(TableView *) { return 1; }

int WaiterMainFuncTabDataSource::tableView_numberOfRowsInSection(TableView *, int)
{
    return int(waiterFunc().size());
}

QWidget *WaiterMainFuncTabDataSource::tableView_cellForRowAtIndexPath(TableView *tableView, int, int row)
{
    // The cast relies on registerCells having registered WaiterMainFuncTabCell under this
    // identifier.
    auto *cell = static_cast<WaiterMainFuncTabCell *>(
        tableView->dequeueReusableCell(QLatin1String(WaiterMainFuncTabCell::TAG)));
    // value(row) gives an empty code for a row out of range, and an empty or unknown code yields
    // an empty title and icon name.
    const auto [title, icon] = getWaiterFuncInfo(waiterFunc().value(row));
    cell->cellName->setText(title);
    cell->cellImg->setPixmap(WaiterImages::imageNamed(icon));
    // The icon name is also kept on the row as a property, next to the pixmap drawn from it.
    cell->setProperty("iconName", icon);
    return cell;
}

std::pair<QString, QString> WaiterMainFuncTabDataSource::getWaiterFuncInfo(const QString &code)
{
    // PrintTable and QiCai share the ic_dayin icon, so only their titles tell them apart.
    static const QList<std::tuple<QString, QString, QString>> functions{
        {QStringLiteral("KT"), QStringLiteral("开台"), QStringLiteral("icon_kt")},
        {QStringLiteral("DC"), QStringLiteral("点菜"), QStringLiteral("icon_ct")},
        {QStringLiteral("ZDCX"), QStringLiteral("账单查询"), QStringLiteral("icon_zdcx")},
        {QStringLiteral("donateOrder"), QStringLiteral("赠单"), QStringLiteral("ic_zengdan")},
        {QStringLiteral("TD"), QStringLiteral("退单"), QStringLiteral("icon_td")},
        {QStringLiteral("SwitchTable"), QStringLiteral("更换客位"), QStringLiteral("ic_genghuankewei")},
        {QStringLiteral("PrintTable"), QStringLiteral("打印客单"), QStringLiteral("ic_dayin")},
        {QStringLiteral("QiCai"), QStringLiteral("起菜"), QStringLiteral("ic_dayin")},
        {QStringLiteral("BFZT"), QStringLiteral("刷新"), QStringLiteral("icon_ht")},
    };
    // Linear search in table order; the first matching code wins.
    for (const auto &[c, title, icon] : functions) {
        if (c == code)
            return {title, icon};
    }
    return {};
}
