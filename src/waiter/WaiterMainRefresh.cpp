// The desk-state refresh "BFZT" of the waiter main screen.
#include "waiter/WaiterMainViewCtrl.h"

#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "platform/ProgressOverlay.h"
#include "tables/TableStates.h"
#include "waiter/WaiterRequest.h"

void WaiterMainViewCtrl::updateTableState()
{
    // One overlay at a time: an earlier refresh's overlay goes first, so that
    // none is left over the screen without a request to close it.
    const QPointer<platform::ProgressOverlay> overlay = showProgress(TableStates::waitingText());
    const RequestIdentity sent = RequestIdentity::current(TableStates::kOperation);
    const QPointer<WaiterMainViewCtrl> self(this);
    WaiterRequest::send(
        sent.operation, TableStates::buildRequest(sent),
        [self, overlay] {
            if (!self)
                return;
            self->closeProgress(overlay);
            MenuTools::showAlertView(self, TableStates::retryText());
            self->showSelTabView();
        },
        [self, overlay, sent](const QString &replyText) {
            if (self) {
                self->tableStatesReplied(replyText, sent, overlay);
                return;
            }
            // The states are the catalogue's, whether or not the screen is still there.
            TableStates::applyStates(TableStates::readReply(replyText, sent), *MenuData::sharedInstance().seatInfoOper);
        },
        [self, overlay] {
            if (!self)
                return;
            self->closeProgress(overlay);
            self->showSelTabView();
            MenuTools::showAlertView(self, TableStates::retryText());
        });
}

void WaiterMainViewCtrl::tableStatesReplied(const QString &replyText, const RequestIdentity &sent,
                                            platform::ProgressOverlay *overlay)
{
    const TableStates::Result result = TableStates::readReply(replyText, sent);
    TableStates::applyStates(result, *MenuData::sharedInstance().seatInfoOper);
    if (!result.message.isEmpty())
        MenuTools::showAlertView(this, result.message);
    first.reset();
    second.reset();
    closeProgress(overlay);
    // The rows and the grid are built once, for the new states.
    showSelTabView();
    reloadDataview();
}
