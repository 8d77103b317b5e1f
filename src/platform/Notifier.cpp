/*
 * A process-wide broadcast keyed by name: post emits one signal, and each observer's lambda
 * compares the posted name with its own before calling its handler.
 */
#include "platform/Notifier.h"

namespace platform {

Notifier &Notifier::instance()
{
    static Notifier notifier;
    return notifier;
}

void Notifier::post(const QString &name, const QVariant &object)
{
    Q_EMIT notified(name, object);
}

QMetaObject::Connection Notifier::observe(const QString &name, QObject *receiver,
                                          std::function<void(const QVariant &)> handler)
{
    // Receiver is the connection's context, so the handler stops when receiver is destroyed.
    return connect(this, &Notifier::notified, receiver,
                   [name, handler = std::move(handler)](const QString &posted, const QVariant &object) {
                       if (posted == name)
                           handler(object);
                   });
}

} // namespace platform
