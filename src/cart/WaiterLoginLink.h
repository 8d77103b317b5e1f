#pragma once
#include <QObject>
#include <QString>
#include <functional>

namespace platform {
class Screen;
}

// The carts reach the waiter login dialog of the app shell by its TAG
// "WaiterLoginViewCtl" and its published members: the invokable
// showMessage(bool, bool) and the signal waiterLoginSucceeded(QString, QString),
// emitted after an accepted login just before the dialog closes itself.
namespace WaiterLoginLink {

inline constexpr const char *TAG = "WaiterLoginViewCtl";

// Creates the dialog by its TAG, shows its first message (showMessage with
// true and false), has success called with the waiter's code and name after
// an accepted login, and presents it over `over` without animation, the
// presenter staying on display behind it. Returns the dialog, or nullptr
// when no dialog is registered under the TAG (nothing is shown then).
platform::Screen *present(platform::Screen *over, std::function<void(const QString &, const QString &)> success);
// The same with the dialog's messages as asked (showMessage(isShow, isShow2)).
platform::Screen *present(platform::Screen *over, bool isShow, bool isShow2,
                          std::function<void(const QString &, const QString &)> success);

// Receives the dialog's signal; a child of the dialog, so it goes with it.
class Relay : public QObject
{
    Q_OBJECT
public:
    Relay(QObject *dialog, std::function<void(const QString &, const QString &)> success)
        : QObject(dialog)
        , m_success(std::move(success))
    {
    }

public Q_SLOTS:
    void succeeded(const QString &waiterCode, const QString &waiterName)
    {
        if (m_success)
            m_success(waiterCode, waiterName);
    }

private:
    std::function<void(const QString &, const QString &)> m_success;
};

} // namespace WaiterLoginLink
