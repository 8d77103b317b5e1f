#pragma once
#include "cart/ShopCartInfo.h"
#include "platform/ElidingLabel.h"
#include "platform/Screen.h"

#include <QPointer>
#include <memory>

class CollectionView;
class MemoInfoCollDataSource;
class MemoInfoCollFlowLyt;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// The memo picker for one cart line: the practice memos of the catalogue,
// kind by kind, and a typed memo. A tap on a memo adds it to the line or
// takes it off at once; the typed memo is written to the line, exactly as
// typed, when the picker closes. It hands nothing back.
class MemoInfoCtl : public platform::Screen
{
    Q_OBJECT
    Q_PROPERTY(ShopCartInfoPtr shopCartInfo MEMBER shopCartInfo)
public:
    static constexpr const char *TAG = "MemoInfoCtl";

    explicit MemoInfoCtl(QWidget *parent = nullptr);
    ~MemoInfoCtl() override;

    ShopCartInfoPtr shopCartInfo; // set by the presenter
    std::unique_ptr<MemoInfoCollDataSource> memoInfoCollDataSource;
    std::unique_ptr<MemoInfoCollFlowLyt> memoInfoCollFlowLyt;
    QPointer<QPushButton> selTasteMemoKind; // the kind button now chosen
    platform::ElidingLabel *titleLable = nullptr; // the dish's name; a long one ends in "…"
    QPushButton *btnMemoClose = nullptr;
    QScrollArea *scrollMemoKind = nullptr;   // the strip of kind buttons
    CollectionView *memoInfoColl = nullptr;  // the memos of the chosen kind
    QLineEdit *editCustMemo = nullptr;       // the typed memo

    // Stores the typed memo and closes.
    void onBtnMemoCloseClick();
    void viewDidLoad() override;
    // Places the memo collection: below the strip when there are two or more
    // practice kinds, else in the strip's place with the strip hidden.
    void viewDidLayoutSubviews();
    // One button per practice kind, 130 x 50 each side by side; the first
    // one chosen.
    void memoKindScrollInfo();
    // Shows the memos of the kind of that button and marks it chosen.
    void onBtnMemoKindClick(QPushButton *sender);

    // The kind buttons in order, and their look ("backgroundColor" is
    // invalid while a button has none).
    QList<QPushButton *> kindButtons() const;
    static QColor buttonBackground(const QPushButton *button);
    static QColor buttonTitleColor(const QPushButton *button);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_kindStrip = nullptr;
};
