#pragma once
#include <QList>

namespace possim {

struct SimMember;

// The sample restaurant's members, each with the fields of the member reply
// ("HYCX") and the visits of the consumption history ("LSXF"):
// - "13800000001" (card "8800001"): two vouchers, two tags, two visits;
// - "13900000002" (card "8800002"): three vouchers of counts 1, 10 and 0,
//   points "5900", tags enough for three rows, and three visits, the
//   second without item_list, the first with a sold-out dish, a limited
//   dish and a dish with a making fee;
// - "VIP0003" (card "8800003", no phone): neither vouchers nor tags, and no
//   visits.
QList<SimMember> sampleMembers();

} // namespace possim
