#pragma once
#include "mainmenu/MainMenuFoodCollInteface.h"
#include "mainmenu/MainMenuKindTableView.h"

#include <QList>
#include <QPointer>
#include <memory>

class MainMenuKindTabInterface;
class QAbstractButton;

// The kind table's delegate: header rows that open and close a first kind,
// the chosen row's look, the heights, and the two directions between the
// kind table and a grid: a tapped row asks the receiver of kind choices to
// show that kind's grid section, and a grid that reaches another kind moves
// the chosen row there (collectionViewScrollTo).
class T12MainMenuKindDelg : public MainMenuFoodCollInteface, public MainMenuKindTableView::Delegate
{
public:
    static inline const QString HEADER_ID = QStringLiteral("T12MainMenuKindHeader");
    static inline const QString CLOSED_ARROW = QStringLiteral("arrow_03.png");
    static inline const QString OPEN_ARROW = QStringLiteral("arrow_031.png");

    MainMenuIndexPath selIndexPath{0, 0}; // the chosen row of the kind table
    QList<int> closeSectionArr;           // the closed first kinds, in the order they were closed
    QPointer<MainMenuKindTableView> tableView;
    std::weak_ptr<MainMenuKindTabInterface> mainMenuKindTabInterface;

    // A catalogue place (first kind, its second kind) that a grid reached:
    // that kind's row becomes the chosen one; the table scrolls to it unless
    // its first kind is closed.
    void collectionViewScrollTo(const MainMenuIndexPath &indexPath) override;

    QWidget *tableView_viewForHeaderInSection(MainMenuKindTableView *tableView, int section) override;
    // The header button: opens or closes the section in its tag.
    void tapped(QAbstractButton *sender);
    // Whether the section is closed.
    bool tableView_section(MainMenuKindTableView *tableView, int section) const;
    void tableView_willDisplayCell_forRowAtIndexPath(MainMenuKindTableView *tableView, QWidget *cell,
                                                     const MainMenuIndexPath &indexPath) override;
    void tableView_willDisplayHeaderView_forSection(MainMenuKindTableView *tableView, QWidget *view,
                                                    int section) override;
    void tableView_didSelectRowAtIndexPath(MainMenuKindTableView *tableView,
                                           const MainMenuIndexPath &indexPath) override;
    int tableView_heightForHeaderInSection(MainMenuKindTableView *tableView, int section) override;
    int tableView_heightForRowAtIndexPath(MainMenuKindTableView *tableView,
                                          const MainMenuIndexPath &indexPath) override;

    // One first kind, the default group that holds every kind when the base
    // data has no usable groups: no header rows then.
    static bool isUngrouped();

private:
    void reload();
};
