#pragma once
// The last withdrawal as the record panel shows it.
#include <string>

struct CashRecord {
    std::string cashID;    // first 8 characters of the order id, then the player id
    std::string cashDate;  // the withdrawal time in UTC+8, as text
    int cashNum = 0;       // yuan, the record's own amount
};
