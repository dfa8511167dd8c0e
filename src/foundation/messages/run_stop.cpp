/*
 * Writes the stop text to standard error unless it is empty or the console already showed it
 * there, then throws RunStopped.
 */
#include "foundation/messages/run_stop.h"

#include "platform/console.h"

#include <utility>

void stop_run(std::string_view text, int exit_code, bool on_console) {
    std::string stop_text(text);
    if (!stop_text.empty() && !(on_console && console_err_joins_out())) {
        console_err(stop_text + "\n");
    }
    throw RunStopped{std::move(stop_text), exit_code};
}
