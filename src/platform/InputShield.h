#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

// Keeps user input away from whatever lies beneath a covering widget (an
// alert, a progress overlay, a dialog's backdrop). A real tap already lands
// on the cover because it sits on top; the shield also stops input sent
// straight to a widget beneath it, and key presses for a widget that kept
// the focus. Input for widgets stacked above the cover passes.
class InputShield : public QObject
{
public:
    // The shield lives as long as the cover and only acts while the cover
    // is not hidden.
    explicit InputShield(QWidget *cover);
    ~InputShield() override;

    // True when receiver lies beneath cover: inside the cover's parent, but
    // not inside the cover or a sibling stacked above it.
    static bool isBeneath(const QWidget *cover, const QObject *receiver);
    static bool isUserInput(const QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_cover;
};

} // namespace platform
