/*
 * Stores each table's registered cell identifiers as a string-list dynamic property on the table
 * itself. Cells are made by loading the interface file of a registered identifier.
 */
#include "foundation/XibCells.h"

#include "foundation/BaseView.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char *kCellsProperty = "xibCellIdentifiers";
}

void XibCells::registXibCell(QWidget *table, const QMetaObject &cellClass)
{
    if (!table)
        return;
    const QString name = BaseView::bareClassName(cellClass);
    QStringList names = registeredIdentifiers(table);
    // Registering the same class twice keeps a single entry.
    if (!names.contains(name))
        names.append(name);
    table->setProperty(kCellsProperty, names);
}

QStringList XibCells::registeredIdentifiers(const QWidget *table)
{
    return table ? table->property(kCellsProperty).toStringList() : QStringList();
}

QWidget *XibCells::dequeueReusableCell(QWidget *table, const QString &identifier)
{
    if (!registeredIdentifiers(table).contains(identifier))
        return nullptr;
    QObject *object = BaseView::viewFromXib(identifier);
    auto *cell = qobject_cast<QWidget *>(object);
    if (!cell) {
        // An object that is not a widget is deleted so that it does not linger unowned by the
        // table.
        delete object;
        return nullptr;
    }
    cell->setParent(table);
    return cell;
}
