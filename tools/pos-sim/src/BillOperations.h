#pragma once
#include "SimMessage.h"

namespace possim {

class SimRestaurant;

// The waiter's bill and permission requests, over the restaurant's tables
// and bills:
//
// "ZDCX": the table's bill. Refused, with a message, for an unknown table
//         and for a free table without a bill. The reply carries the
//         header (self_help_money, desk_no, open_desk_time, open_desk_user,
//         custom_request: the last non-empty remark, request_list: the
//         whole-order memo codes, order_mode with number, or with
//         customer_type_number_list for a buffet table) and item_list: one
//         item per bill line in bill order (no, number, subtotal_price,
//         disc_flg_name, unit_code, custom_request, request_list, send_time,
//         send_mode, item_type "3" with package_list for a set meal, else
//         "1", order_emp, is_change_price, is_temp). An occupied table
//         without a bill answers an empty one.
// "QXJY": grants module_id when the restaurant lists it for the device
//         number (code); otherwise success_flag "0" with a message.
SimReply operationZDCX(const SimRequest &request, SimRestaurant &restaurant);
SimReply operationQXJY(const SimRequest &request, SimRestaurant &restaurant);

} // namespace possim
