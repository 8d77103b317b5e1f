#pragma once
#include "SimMessage.h"

namespace possim {

class SimRestaurant;

// The waiter screens' table change "HT" over the restaurant's tables and
// bills (a request text: old_desk_id, old_desk_no, new_desk_id, auth_code,
// new_desk_no).
//
// The party of an open table (one with a bill) moves to the new table: onto
// a free table at once; onto a table that is not free only with the
// restaurant's authorisation code, when the two bills become one on the new
// table. The old table turns "空闲" and the new one takes the old one's state
// ("占用", or "预订" for a reservation not yet ordered). Refusals change
// nothing: an unknown table, a table that is not open, the same table twice,
// and for a table that is not free an empty code (auth_flg "0": the app asks
// for a code) or another code (auth_flg "1").
SimReply operationHT(const SimRequest &request, SimRestaurant &restaurant);

} // namespace possim
