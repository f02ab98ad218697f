/*
 * Always throws a JsonError, with a message such as: field "count": not a number.
 */
#include "support/net/ReplyNumber.h"

namespace MorvikGames::Net::reply_number_detail {

void Malformed(const char* key, const std::string& why) {
    throw engine::JsonError(std::string("field \"") + key + "\": " + why);
}

}  // namespace MorvikGames::Net::reply_number_detail
