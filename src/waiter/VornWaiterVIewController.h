#pragma once
#include "platform/Screen.h"

#include <QPointer>
#include <QString>

namespace platform {
class ProgressOverlay;
}

// A base for waiter screens that own one progress overlay: showing a second
// one replaces the first.
class VornWaiterVIewController : public platform::Screen
{
    Q_OBJECT
public:
    explicit VornWaiterVIewController(QWidget *parent = nullptr);
    ~VornWaiterVIewController() override;

    QPointer<platform::ProgressOverlay> hud;

    void showProgressDialog(const QString &text);
    void hideProgressDialog();
};
