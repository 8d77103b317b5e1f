/*
 * Keeps a process-wide registry that maps an interface-file name to a builder function.
 * viewFromXib runs the builder, then calls awakeFromNib on every BaseView it made, both the
 * top-level objects and their BaseView descendants. It returns the first top-level object and
 * deletes the others.
 */
#include "foundation/BaseView.h"

#include <QHash>
#include <QtDebug>

namespace {

QHash<QString, BaseView::XibBuilder> &xibFiles()
{
    // A function-local static makes the registry exist at its first use, whatever the order of
    // static initialisation of the registering code.
    static QHash<QString, BaseView::XibBuilder> files;
    return files;
}

} // namespace

BaseView::BaseView(QWidget *parent)
    : QWidget(parent)
{
}

void BaseView::registerXib(const QString &name, XibBuilder builder)
{
    xibFiles().insert(name, std::move(builder));
}

bool BaseView::hasXib(const QString &name)
{
    return xibFiles().contains(name);
}

QString BaseView::bareClassName(const QMetaObject &meta)
{
    const QString name = QString::fromLatin1(meta.className());
    const qsizetype cut = name.lastIndexOf(QLatin1String("::"));
    // Example: "ui::Cart" gives "Cart"; a name without "::" is returned whole.
    return cut < 0 ? name : name.mid(cut + 2);
}

QObject *BaseView::viewFromXib(const QString &name)
{
    const auto it = xibFiles().constFind(name);
    // An unknown name and a registered but empty builder both log a warning and yield nullptr.
    if (it == xibFiles().constEnd() || !*it) {
        qWarning().noquote() << "no interface file named" << name;
        return nullptr;
    }
    const QList<QObject *> objects = (*it)();
    for (QObject *object : objects) {
        // awakeFromNib runs only after the builder has made every object, so a view can refer to
        // the other objects of its file.
        if (auto *view = qobject_cast<BaseView *>(object))
            view->awakeFromNib();
        if (object) {
            // findChildren searches recursively, so nested BaseViews are woken too.
            for (BaseView *inner : object->findChildren<BaseView *>())
                inner->awakeFromNib();
        }
    }
    QObject *first = objects.isEmpty() ? nullptr : objects.first();
    // Objects after the first are deleted; the caller owns the first.
    for (qsizetype i = 1; i < objects.size(); ++i)
        delete objects[i];
    return first;
}
