/*
 * Test helpers over the platform's open alerts, its alert and overlay text histories, and the
 * window. The waits go through waitUntil with the caller's timeout. The history readers see only
 * what was shown while recordNotices was in force.
 */
#include "support/ScreenWaits.h"

#include "platform/ProgressOverlay.h"
#include "support/TestEnv.h"

namespace testsupport {

platform::AlertView *waitForAlert(const QString &message, int timeoutMs)
{
    platform::AlertView *found = nullptr;
    waitUntil(
        [&] {
            // Every open alert is scanned on each check, and the last one with the message wins.
            for (platform::AlertView *alert : platform::Alerts::openAlerts()) {
                if (alert->message() == message)
                    found = alert;
            }
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

bool answerAlert(const QString &message, const QString &button)
{
    platform::AlertView *alert = waitForAlert(message);
    // Short-circuits, so nothing is clicked when no alert came in time.
    return alert && alert->clickButton(button);
}

QStringList alertMessages()
{
    QStringList messages;
    for (const platform::AlertSpec &spec : platform::Alerts::history())
        messages << spec.message;
    return messages;
}

void recordNotices()
{
    // Recording is switched on before clearing, so each history starts empty and fills from here.
    platform::Alerts::setRecordHistory(true);
    platform::Alerts::clearHistory();
    platform::ProgressOverlay::setRecordTextHistory(true);
    platform::ProgressOverlay::clearTextHistory();
}

void stopRecordingNotices()
{
    platform::Alerts::setRecordHistory(false);
    platform::ProgressOverlay::setRecordTextHistory(false);
}

bool activateWindow(int timeoutMs)
{
    QWidget *window = platform::ScreenHost::window();
    window->activateWindow();
    // The result of the wait, read fresh from the window each time.
    return waitUntil([window] { return window->isActiveWindow(); }, timeoutMs);
}

platform::Screen *makeTestRoot()
{
    auto *root = new platform::Screen;
    root->setObjectName(QStringLiteral("testRoot"));
    root->makeRoot();
    return root;
}

} // namespace testsupport
