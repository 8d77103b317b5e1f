#pragma once
#include "model/SeatInfo.h"
#include "platform/Screen.h"

#include <QColor>
#include <QPointer>
#include <memory>

class CustSendPaperTabNoColl;
class CustSendPaperTabNoDataSource;
class CustSendPaperTabNoDelgLyt;
class QLineEdit;
class QPushButton;
class SenderPaperViewCtl;

// The whole-order memo screen over the send-order screen: the catalogue's
// whole-order memos as chips and one typed remark. A chip tap changes the
// cart's whole-order memos at once; the typed remark reaches the cart only
// on submit, which also has the send-order screen redraw its memo line.
// Cancel closes it without touching the remark.
class CustSendPaperViewCtl : public platform::Screen
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "CustSendPaperViewCtl";

    explicit CustSendPaperViewCtl(QWidget *parent = nullptr);
    ~CustSendPaperViewCtl() override;

    SeatInfoPtr seatInfo; // not used
    QPointer<SenderPaperViewCtl> controller;
    QLineEdit *editCustInputMemo = nullptr;
    CustSendPaperTabNoColl *tableMemoColl = nullptr;
    std::unique_ptr<CustSendPaperTabNoDataSource> custSendPaperTabMemoCollDataSource;
    std::unique_ptr<CustSendPaperTabNoDelgLyt> custSendPaperTabMemoCollDelgLyt;
    QPushButton *btnSubmit = nullptr;
    QPushButton *btnCancel = nullptr;

    // The colour its presenter gives it (black at half opacity): the panel
    // is shown over the send-order screen, which stays visible around it.
    void setBackgroundColor(const QColor &color) { m_background = color; }
    QColor backgroundColor() const { return m_background; }

    void viewDidLoad() override;
    void onBtnSubmitClick();
    void onBtnCancleClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor m_background;
};
