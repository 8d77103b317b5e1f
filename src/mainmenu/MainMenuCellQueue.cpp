/*
 * Pools reusable views by identifier. Each view made here is tagged with its identifier as a
 * dynamic property, so recycle and putBack can file it without being told the identifier.
 */
#include "mainmenu/MainMenuCellQueue.h"

#include <QVariant>

namespace {
const char *const kIdentifier = "mainMenuCellIdentifier";
}

void MainMenuCellQueue::registerCell(const QString &identifier, Factory factory)
{
    m_factories.insert(identifier, std::move(factory));
}

QWidget *MainMenuCellQueue::dequeue(const QString &identifier, QWidget *parent, bool *made)
{
    if (made)
        *made = false;
    QList<QPointer<QWidget>> &queue = m_queue[identifier];
    while (!queue.isEmpty()) {
        // Guarded pointers let views deleted elsewhere drop out; they are skipped here. Taking
        // from the end hands back the most recently returned view first.
        QPointer<QWidget> view = queue.takeLast();
        if (view)
            return view;
    }
    const auto factory = m_factories.constFind(identifier);
    if (factory == m_factories.constEnd() || !*factory)
        return nullptr;
    QWidget *view = (*factory)(parent);
    if (!view)
        return nullptr;
    if (view->parentWidget() != parent)
        view->setParent(parent);
    view->setProperty(kIdentifier, identifier);
    view->hide();
    if (made)
        *made = true;
    return view;
}

void MainMenuCellQueue::recycle(QWidget *view)
{
    if (!view)
        return;
    view->hide();
    putBack(view);
}

void MainMenuCellQueue::putBack(QWidget *view)
{
    if (view)
        m_queue[view->property(kIdentifier).toString()].append(view);
}
