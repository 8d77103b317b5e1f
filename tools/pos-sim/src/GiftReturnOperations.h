#pragma once
#include "SimMessage.h"

namespace possim {

class SimRestaurant;

// Gifts and returns on a table's bill:
//
// "ZCCX": the table's bill as "ZDCX" answers it (the same refusals and
//         header), its item_list the lines that may still be given: every
//         line not given yet, each with sc_id (the bill's running number),
//         free_number_max (its quantity), total_price, disc_flg, pkg_flg,
//         unit_id, up_item_mode_id and up_item_mode_no besides the keys of
//         "ZDCX".
// "TCCX": the same over every line of the bill; a given line carries
//         disc_flg "1" and rz_free_id, the gift that made it free.
// "ZC":   gives the quantities of the named lines: a line given whole turns
//         free, a part of a line becomes a free line of its own after it.
// "TC":   takes the quantities off the named lines; a line returned whole
//         leaves the bill.
// "ZC" and "TC" check every entry before the bill changes (taken whole or
// not at all): the table has a bill; a reason (free_reason_id, the
// cancel_reason's id); at least one entry; each entry's sc_id names a line
// whose dish code, unit_code and unit_id it repeats; each quantity above 0
// and, summed per line, not above what the line offers (a given line is
// not given again). A gift or return worth more than the restaurant's
// giftReturnAuthAmount (quantity x the size's price; a free or buffet line
// counts nothing) needs auth_code to be its giftReturnAuthCode: otherwise
// success_flag "0" with auth_flg "0" and a message.
SimReply operationZCCX(const SimRequest &request, SimRestaurant &restaurant);
SimReply operationTCCX(const SimRequest &request, SimRestaurant &restaurant);
SimReply operationZC(const SimRequest &request, SimRestaurant &restaurant);
SimReply operationTC(const SimRequest &request, SimRestaurant &restaurant);

} // namespace possim
