#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QSpacerItem;
class QTimer;

namespace platform {

// A busy indicator with a status text over a view. It covers the view and
// takes every mouse and key event meant for it, so the screen beneath it
// cannot be used while a request runs. A notice with no work behind it
// (a result, a hint) is shown without the spinner: setBusy(false).
class ProgressOverlay : public QWidget
{
    Q_OBJECT
public:
    static ProgressOverlay *showOver(QWidget *view, const QString &text, bool animated = true);

    void setText(const QString &text);
    QString text() const;
    // Whether the spinner shows (it does from showOver on).
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // Removes the overlay from its view and deletes it.
    void remove();

    // Overlays currently on screen, oldest first (for tests).
    static QList<ProgressOverlay *> visibleOverlays();
    // Every status text shown since the last clearTextHistory(), in order
    // (a repeat of the text shown just before is not recorded again); kept
    // only while recording is on (tests turn it on, the application does not).
    static void setRecordTextHistory(bool on);
    static QStringList textHistory();
    static void clearTextHistory();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit ProgressOverlay(QWidget *view);
    QLabel *m_label = nullptr;
    QTimer *m_spinTimer = nullptr;
    // What had the keyboard beneath the overlay when that was no text field
    // (a screen, a list); a text field waits through TouchFocus instead.
    QPointer<QWidget> m_previousFocus;
    QSpacerItem *m_spinnerSpace = nullptr;
    int m_step = 0;
    bool m_busy = true;
    bool m_removed = false;
};

} // namespace platform
