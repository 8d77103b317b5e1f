#pragma once
#include "mainmenu/KindSections.h"
#include "mainmenu/MainMenuKindTableView.h"

#include <QString>
#include <memory>

class MenuData;
class T12MainMenuKindDelg;

// The kind table's data source: one section per first kind of the
// catalogue, one row per shown second kind (KindSections) unless the
// delegate has the section closed, each row with the number of cart lines
// of its kind's very dishes as a badge.
class T12MainMenuKindDataSource : public MainMenuKindTableView::DataSource
{
public:
    T12MainMenuKindDataSource();

    MenuData &menuData;
    std::weak_ptr<T12MainMenuKindDelg> t12MainMenuKindDelg;

    int numberOfSectionsInTableView(MainMenuKindTableView *tableView) override;
    QString tableView_titleForHeaderInSection(MainMenuKindTableView *tableView, int section);
    int tableView_numberOfRowsInSection(MainMenuKindTableView *tableView, int section) override;
    QWidget *tableView_cellForRowAtIndexPath(MainMenuKindTableView *tableView,
                                             const MainMenuIndexPath &indexPath) override;

    // The badge of a kind: the lines of the cart's shopCartArr whose dish is
    // one of the kind's own dish records (each line once, whatever its
    // quantity).
    static int cartLinesOf(const SecondKind &kind);

private:
    KindSections m_sections; // made when the table asks for its sections
};
