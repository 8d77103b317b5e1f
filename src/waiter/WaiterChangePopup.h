#pragma once
#include "platform/Screen.h"
#include "tables/TableChange.h"

#include <QPointer>
#include <QSize>
#include <functional>

class QPushButton;
class QVBoxLayout;
namespace platform {
class ProgressOverlay;
}

// What the two pop-ups of a table change share: the card with its title,
// the quit and confirm buttons at its foot, the overlay of the running
// request, and the send of "HT" for the waiter cart's chosen desk
// (seatInfoSelected) and change target (seatInfoChanged).
class WaiterChangePopup : public platform::Screen
{
    Q_OBJECT
public:
    QPointer<platform::ProgressOverlay> hud;
    QPushButton *confirmButton = nullptr;
    QPushButton *quitButton = nullptr;

    virtual void confirmClick() = 0;
    virtual void quitClick() = 0;

protected:
    WaiterChangePopup(const char *tag, const QSize &size, const QString &title, QWidget *parent);

    // The card's column below the title; the pop-up adds its content here,
    // then calls addButtons.
    QVBoxLayout *column() const { return m_column; }
    void addButtons();

    // Sends "HT" with authCode under the overlay "正在换台...". A reply in
    // which the server answers this request goes to answered (overlay
    // closed, the pop-up still there); no body, a failed transfer and a
    // reply that answers nothing show their notice and keep the pop-up open
    // for another try. Nothing runs once the pop-up is gone.
    void sendChange(const QString &authCode, std::function<void(const TableChange::Result &)> answered);
    void closeHud();

private:
    QVBoxLayout *m_column = nullptr;
};
