/*
 * Gives waiter screens one progress overlay at a time: showing one removes any earlier overlay
 * first.
 */
#include "waiter/VornWaiterVIewController.h"

#include "foundation/AppConsole.h"
#include "platform/ProgressOverlay.h"

VornWaiterVIewController::VornWaiterVIewController(QWidget *parent)
    : platform::Screen(parent)
{
}

VornWaiterVIewController::~VornWaiterVIewController()
{
    appConsole(QStringLiteral("release ") + QString::fromLatin1(metaObject()->className()));
}

void VornWaiterVIewController::showProgressDialog(const QString &text)
{
    hideProgressDialog();
    hud = platform::ProgressOverlay::showOver(this, text, true);
}

void VornWaiterVIewController::hideProgressDialog()
{
    // The QPointer reads null once the overlay is gone, so only a live overlay is removed.
    if (hud)
        hud->remove();
    hud = nullptr;
}
