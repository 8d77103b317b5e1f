// The desk-state refresh "BFZT" of the waiter main screen.
#include "waiter/WaiterMainViewCtrl.h"

#include "dish/CollectionView.h"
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
            const TableStates::Result result = TableStates::readReply(replyText, sent);
            // The states are the catalogue's, whether or not the screen is still there.
            TableStates::applyStates(result, *MenuData::sharedInstance().seatInfoOper);
            if (!self)
                return;
            if (!result.message.isEmpty())
                MenuTools::showAlertView(self, result.message);
            self->first.reset();
            self->second.reset();
            self->seatColl->reloadData();
            self->closeProgress(overlay);
            self->showSelTabView();
            self->reloadDataview();
        },
        [self, overlay] {
            if (!self)
                return;
            self->closeProgress(overlay);
            self->showSelTabView();
            MenuTools::showAlertView(self, TableStates::retryText());
        });
}
