#pragma once
#include "mainmenu/MainMenuTileCell.h"

// A dish tile of the kind-list menu's search results (389 x 135 on the
// design screen): the picture at the left, the texts and the quick
// controls beside it. Each press also writes a console line.
class MainMenuSeachCollCell : public MainMenuTileCell
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "MainMenuSeachCollCell";

    explicit MainMenuSeachCollCell(QWidget *parent = nullptr);

protected:
    void traceAction(const QString &action) override;
    void resizeEvent(QResizeEvent *event) override;
};
