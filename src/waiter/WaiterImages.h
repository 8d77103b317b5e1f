#pragma once
#include <QPixmap>
#include <QString>

// The waiter screens' icons, drawn in code: the function list's
// "icon_kt", "icon_ct", "icon_zdcx", "ic_zengdan", "icon_td",
// "ic_genghuankewei", "ic_dayin" and "icon_ht" (36 x 36), and the tick boxes
// "rememberPasswordSelected.png" and "rememberPasswordNO.png". A null picture
// for an empty or unknown name.
namespace WaiterImages {

QPixmap imageNamed(const QString &name);

} // namespace WaiterImages
