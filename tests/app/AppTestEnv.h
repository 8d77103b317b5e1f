#pragma once
#include "support/Gestures.h"
#include "support/TestEnv.h"

#include "PosSimServer.h"
#include "platform/Screen.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QAbstractButton;
class QWidget;

namespace apptest {

// The device identity every app test starts with.
inline const QString kDevNo = QStringLiteral("001");
inline const QString kDevTag = QStringLiteral("ABCDE34567");
inline const QString kMachineNo = QStringLiteral("ABCDE34567");

// A tap as the user makes it: press and release in the widget's centre.
using testsupport::tap;
// Return typed into a widget.
void pressReturn(QWidget *widget);

// The reply envelope for a request text, with the given success flag.
QJsonObject envelopeFor(const possim::SimRequest &request, const QString &successFlag,
                        const QString &message = QString());

// Writes the sample restaurant's base data as the stored base-data file.
void storeSampleBaseData();

// Fresh folders and settings, the app's screens registered, the class-level
// state of the app back to its start values, an empty data holder, and a
// POS simulator on 127.0.0.1 that the settings point at (device "001",
// device tag "ABCDE34567").
class AppTest : public testsupport::FreshRootsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    possim::PosSimServer &sim() { return *m_sim; }
    // Requests of one operation received so far.
    int requestCount(const QString &operation) const;

    static platform::Screen *top() { return platform::ScreenHost::topScreen(); }
    template <typename T>
    static T *topAs()
    {
        return qobject_cast<T *>(platform::ScreenHost::topScreen());
    }
    // Spins the event loop until pred holds (5 s at most).
    static bool waitFor(const std::function<bool()> &pred, int timeoutMs = 5000)
    {
        return testsupport::waitUntil(pred, timeoutMs);
    }
    // Spins the event loop for ms.
    static void spin(int ms);

private:
    std::unique_ptr<possim::PosSimServer> m_sim;
};

} // namespace apptest
