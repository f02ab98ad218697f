/*
 * Turns a milestone key into its event name by using the key's numeric value as a table index.
 */
#include "ad/MLPKEY.h"

#include <array>
#include <cstddef>

const char* MLPKEYName(MLPKEY key) {
    // Position alone links a name to its key, so the order must follow the enumerators. trackMLP
    // also uses these names as settings keys, so a renamed one-time event would be sent again.
    static constexpr std::array<const char*, 21> names = {
        "mlp_new_user_Reg",
        "mlp_new_user_home_show_first",
        "mlp_new_user_start_game_first",
        "mlp_new_user_red_cash_dialog_first_show",
        "mlp_new_user_red_cash_dialog_first_open",
        "mlp_new_user_red_cash_dialog_first_close",
        "mlp_red_cash_dialog_show",
        "mlp_red_cash_dialog_open",
        "mlp_red_rv_show",
        "mlp_red_cash_close",
        "mlp_new_user_shoot_5",
        "mlp_new_user_shoot_10",
        "mlp_new_user_shoot_15",
        "mlp_new_user_shoot_20",
        "mlp_new_user_shoot_30",
        "mlp_new_user_shoot_50",
        "mlp_game_over",
        "mlp_game_start",
        "mlp_home_sound",
        "mlp_home_nusic",
        "mlp_home_click",
    };
    // A negative value would become a huge index, so the single upper-bound test covers both ends.
    const auto index = static_cast<std::size_t>(key);
    return index < names.size() ? names[index] : "";
}
