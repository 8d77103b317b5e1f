#pragma once
#include "SimMessage.h"

namespace possim {

class SimRestaurant;

// The table operations of the guest's cart (and later of the waiter
// screens), over the restaurant's tables and bills:
//
// "BFZT": every table with its current state code (desk_state_list entries
//         desk_no, desk_state_no, message "").
// "KT":   opens a free table: the table turns "占用" and gets an empty bill.
//         The guests are number (ASCII digits) for order_mode "1", or for
//         order_mode "2" the customer_type_number_list (each type a customer
//         type of the base data, each count ASCII digits of at least 1); at
//         least one guest. Refused, with a message and nothing changed, for an
//         unknown table, a table that is not free, an unknown customer type
//         or a head-count that is no number. The reply carries
//         self_help_money "0".
// "YDKT": the same for a table in the state "预订" that has no bill yet (the
//         reserved party arrives); it keeps its state (an order turns it
//         "占用") and may come without guests.
// "KT" and "YDKT" keep the opening's order mode, customer-type counts and
//         opening time on the new bill.
// "DC":   adds the order's item_list to the table's bill: one bill line per
//         item (dish, size, quantity, the size's price, remark, practice or
//         memo codes, serving mode, chosen set-meal items, send_mode "2" sent
//         or "1" saved, order_mode, the send time and the table's waiter).
//         The whole order is refused, with a message and nothing changed, for
//         an unknown table, a free table (not opened), an unknown dish or
//         size, or a quantity that is not above 0. The lines the bill held
//         saved ("1") are replaced by the order (the tablet sends them again
//         with every order). An item sent ("2") whose dish the bill already
//         holds as sent, or that an earlier item of the order sends, is
//         listed in repeat_item (its bill_detail_id with a back and a font
//         colour); with refuseRepeatedDishes such an order is refused,
//         repeat_item listed. Whole-order memo codes are kept once. A
//         reserved table that receives an order turns "占用".
SimReply operationBFZT(const SimRequest &request, SimRestaurant &restaurant);
SimReply operationKT(const SimRequest &request, SimRestaurant &restaurant);
SimReply operationDC(const SimRequest &request, SimRestaurant &restaurant);

} // namespace possim
