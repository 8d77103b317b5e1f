#pragma once
#include "platform/Screen.h"

#include <QList>
#include <QString>

namespace testsupport {

// The waiter login dialog as the carts reach it: its TAG, showMessage and
// the success signal. accept() logs waiter "W01" (张三) in and closes.
class StubLogin : public platform::Screen
{
    Q_OBJECT
public:
    Q_INVOKABLE void showMessage(bool isShow, bool isShow2) { shown = {isShow, isShow2}; }
    void accept()
    {
        emit waiterLoginSucceeded(QStringLiteral("W01"), QStringLiteral("张三"));
        dismiss(false);
    }
    QList<bool> shown;
Q_SIGNALS:
    void waiterLoginSucceeded(const QString &waiterCode, const QString &waiterName);
};

} // namespace testsupport
