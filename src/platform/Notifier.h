#pragma once
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

namespace platform {

// One process-wide notifier ("stop", "again", "updateCount", "SwitchTable").
class Notifier : public QObject
{
    Q_OBJECT
public:
    static Notifier &instance();

    void post(const QString &name, const QVariant &object = {});

    // Calls handler for each notification of that name while receiver lives.
    QMetaObject::Connection observe(const QString &name, QObject *receiver,
                                    std::function<void(const QVariant &)> handler);

Q_SIGNALS:
    void notified(const QString &name, const QVariant &object);
};

} // namespace platform
