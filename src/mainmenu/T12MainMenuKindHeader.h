#pragma once
#include "platform/ElidingLabel.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// The header row of a first kind in the kind table: its name and an arrow;
// the button over the whole row opens and closes the first kind's rows (the
// kind table's delegate wires it and writes its tag).
class T12MainMenuKindHeader : public QWidget
{
    Q_OBJECT
public:
    explicit T12MainMenuKindHeader(QWidget *parent = nullptr);

    QPointer<QPushButton> itemBtn;
    QPointer<platform::ElidingLabel> itemName; // a long name ends in "…"
    QPointer<QLabel> stateImg;

    // The button's own action: nothing (the delegate adds its own).
    void onBtnNameClick() {}

protected:
    void resizeEvent(QResizeEvent *event) override;
};
