#pragma once
#include <QMetaObject>
#include <QString>
#include <QStringList>

class QWidget;

// Cells of a table that come from interface files: a table registers a cell
// class's file (BaseView::registerXib) under the class's bare name as its
// reuse identifier, and makes cells by that identifier.
class XibCells
{
public:
    // Registers the file named after cellClass with table, for the reuse
    // identifier of the same name.
    static void registXibCell(QWidget *table, const QMetaObject &cellClass);
    template <class T>
    static void registXibCell(QWidget *table)
    {
        registXibCell(table, T::staticMetaObject);
    }

    // The identifiers registered with table.
    static QStringList registeredIdentifiers(const QWidget *table);

    // A new cell from the file registered with table under identifier, as
    // the table's child; nullptr when the identifier is not registered or
    // the file's first object is not a widget.
    static QWidget *dequeueReusableCell(QWidget *table, const QString &identifier);
};
