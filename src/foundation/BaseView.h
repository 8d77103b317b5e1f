#pragma once
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>

// Base of the views that come "from an interface file named after their
// class". There are no interface files: a view class registers a builder
// under its bare class name, and viewFromXib runs that builder.
class BaseView : public QWidget
{
    Q_OBJECT
public:
    explicit BaseView(QWidget *parent = nullptr);

    // Makes the top-level objects of one "interface file", in file order;
    // the caller of viewFromXib owns the one it receives.
    using XibBuilder = std::function<QList<QObject *>()>;

    // Registers (or replaces) the interface file of the given name.
    static void registerXib(const QString &name, XibBuilder builder);
    // Registers a file for class T whose one object is a new T.
    template <class T>
    static void registerXib()
    {
        registerXib(bareClassName(T::staticMetaObject), [] { return QList<QObject *>{new T}; });
    }
    static bool hasXib(const QString &name);

    // Loads the interface file of that name and returns its first top-level
    // object (the others are deleted), or nullptr when the file is unknown
    // or holds none. BaseViews among the objects get awakeFromNib first.
    static QObject *viewFromXib(const QString &name);
    // Called on a class: the file named after T, its first object as a T
    // (nullptr, and the object deleted, when it is not one).
    template <class T>
    static T *viewFromXib()
    {
        QObject *object = viewFromXib(bareClassName(T::staticMetaObject));
        T *view = qobject_cast<T *>(object);
        if (!view)
            delete object;
        return view;
    }

    // A class's name without any namespace prefix.
    static QString bareClassName(const QMetaObject &meta);

protected:
    // Runs once the file's objects are all made, before viewFromXib returns.
    virtual void awakeFromNib() {}
};
