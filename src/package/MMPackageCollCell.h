#pragma once
#include "package/PackageChoiceRules.h"
#include "package/PackageGridCell.h"

#include <memory>

// A cell of the page-mode set-meal grid (MMPackageViewCtl): round plus and
// minus buttons without pictures, the picture covering its frame.
class MMPackageCollCell : public PackageGridCell
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "MMPackageCollCell";
    static constexpr int BTN_SEL = PackageChoiceRules::BTN_SEL;
    static constexpr int BTN_MUL = PackageChoiceRules::BTN_MUL;
    static constexpr int BTN_ADD = PackageChoiceRules::BTN_ADD;

    // Whom the buttons report to; does nothing itself.
    class MMPackageCollCellInerface
    {
    public:
        virtual ~MMPackageCollCellInerface() = default;
        virtual void onMMPackageCollCellBtnClick(int tag, const SelPkgItemInfoPtr &selPackageItem) {}
    };

    explicit MMPackageCollCell(QWidget *parent = nullptr);

    // Not owned: reads as absent once the data source is gone.
    std::weak_ptr<MMPackageCollCellInerface> interface;

protected:
    void report(int tag) override;
};
