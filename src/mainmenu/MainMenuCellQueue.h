#pragma once
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

// The reusable tiles and rows of the kind-list menu's grids and kind table
// and of the waiter's desk grid, by identifier: a view put back is handed out again before a new one is
// made from the factory registered under its identifier.
class MainMenuCellQueue
{
public:
    using Factory = std::function<QWidget *(QWidget *parent)>;

    void registerCell(const QString &identifier, Factory factory);
    // A view put back earlier, or a new one made as a hidden child of parent
    // (made tells which); nullptr for an identifier nothing was registered
    // under.
    QWidget *dequeue(const QString &identifier, QWidget *parent, bool *made = nullptr);
    // Hides the view and keeps it for its identifier.
    void recycle(QWidget *view);
    // Keeps the view for its identifier as it is, shown: for a list that
    // hides only the views not taken again (a view taken again at once is
    // filled in place, not hidden and shown).
    void putBack(QWidget *view);

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, QList<QPointer<QWidget>>> m_queue;
};
