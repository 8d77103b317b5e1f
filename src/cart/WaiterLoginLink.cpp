#include "cart/WaiterLoginLink.h"

#include "platform/Screen.h"

namespace WaiterLoginLink {

platform::Screen *present(platform::Screen *over, std::function<void(const QString &, const QString &)> success)
{
    return present(over, true, false, std::move(success));
}

platform::Screen *present(platform::Screen *over, bool isShow, bool isShow2,
                          std::function<void(const QString &, const QString &)> success)
{
    if (!over)
        return nullptr;
    platform::Screen *dialog = platform::ScreenRegistry::create(QLatin1String(TAG));
    if (!dialog)
        return nullptr;
    QMetaObject::invokeMethod(dialog, "showMessage", Qt::DirectConnection, Q_ARG(bool, isShow), Q_ARG(bool, isShow2));
    auto *relay = new Relay(dialog, std::move(success));
    QObject::connect(dialog, SIGNAL(waiterLoginSucceeded(QString, QString)), relay,
                     SLOT(succeeded(QString, QString)));
    // The host's custom presentation keeps the presenter on display behind a
    // dimmed backdrop, as the dialog's half-transparent black background does.
    over->present(dialog, false, {}, platform::PresentationStyle::Custom);
    return dialog;
}

} // namespace WaiterLoginLink
