/*
 * Waits for files that another program writes, comparing their modification times with a start
 * time taken from wall_clock_seconds. The clock and the sleep both come from one WaitClock held in
 * a function-local static; set_wait_clock replaces it, and reset_wait_clock empties it. Any member
 * left empty falls back to std::time or My_Sleep. Each poll reads the file's time through
 * modified_date, so every poll also writes a console line.
 */
#include "foundation/condor/condor_waits.h"

#include "foundation/messages/tell.h"
#include "foundation/text/fixed_text.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/files.h"

#include <ctime>
#include <string>
#include <utility>

namespace {

// Built on first use and shared by every call, so a clock installed by set_wait_clock stays in
// force until it is reset.
WaitClock& installed() {
    static WaitClock clock;
    return clock;
}

std::string number(std::int64_t value) { return std::to_string(value); }

}  // namespace

void wait_sleep_ms(int ms) {
    const WaitClock& clock = installed();
    // An empty std::function tests false, which gives the real sleep.
    if (clock.sleep_ms) {
        clock.sleep_ms(ms);
    } else {
        My_Sleep(ms);
    }
}

void set_wait_clock(WaitClock clock) { installed() = std::move(clock); }

void reset_wait_clock() { installed() = WaitClock{}; }

std::int64_t wall_clock_seconds() {
    const WaitClock& clock = installed();
    return clock.now ? clock.now() : static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t modified_date(std::string_view infile) {
    // Trailing blanks are dropped, so a name padded to a fixed-width field still finds its file.
    const std::string name = trim_right(infile);
    if (!file_exists(name)) {
        return -1;
    }
    const std::int64_t time = file_modification_time(name);
    console_line(" modified_date " + name + " " + number(time));
    return time;
}

bool is_file_updated(std::int64_t t_start, std::string_view infile) {
    const std::int64_t time = modified_date(infile);
    if (time < 0) {
        return false;
    }
    console_line(" is_file_updated " + number(time) + " " + number(t_start));
    return time >= t_start;
}

void wait_for_file(std::int64_t t_start, std::string_view infile) {
    const std::string name = trim_right(infile);
    int n = 0;
    console_line(" waiting for " + name + " " + number(n) + " " + number(t_start));
    while (true) {
        const std::int64_t time = modified_date(name);
        if (time >= 0 && time >= t_start) {
            wait_sleep_ms(kWaitPollMs);
            return;
        }
        wait_sleep_ms(kWaitPollMs);
        // The counter is checked before it grows by 2, so the run ends at the check where n is
        // 43200. That is the 21601st sleep of 2000 ms, a little over 12 hours.
        if (n > kWaitCounterLimit) {
            end_run("waiting for " + name + " : 12 hours", kExitWaitTimedOut);
        }
        n += 2;
        // Because the counter steps by 2, a progress line comes every 5 polls, which is about
        // every 10 seconds.
        if (n % kWaitProgressEvery == 0) {
            console_line(" waiting for " + name + " " + number(n) + " " + number(t_start) + " " + number(time));
        }
    }
}

void wait_for_2_files(std::int64_t t_start, std::string_view infile1, std::string_view infile2, int& nmod) {
    const std::string name1 = trim_right(infile1);
    const std::string name2 = trim_right(infile2);
    int n = 0;
    console_line(" waiting for " + name1 + ", " + name2 + " " + number(n) + " " + number(t_start));
    while (true) {
        const std::int64_t m1 = modified_date(name1);
        const std::int64_t m2 = modified_date(name2);
        std::int64_t m = 0;
        // Example: file 1 missing (-1) and file 2 at 1000 gives nmod 2 and m 1000. If both files
        // are missing, m stays -1 and the wait goes on.
        if (m1 < m2) {
            nmod = 2;
            m = m2;
        } else {
            nmod = 1;
            m = m1;
        }
        if (m >= 0 && m >= t_start) {
            wait_sleep_ms(kWaitPollMs);
            return;
        }
        wait_sleep_ms(kWaitPollMs);
        if (n > kWaitCounterLimit) {
            end_run("waiting for " + name1 + " " + name2 + " : 12 hours", kExitWaitTimedOut);
        }
        n += 2;
        if (n % kWaitProgressEvery == 0) {
            console_line(" waiting for " + name1 + ", " + name2 + " " + number(n) + " " + number(t_start));
        }
    }
}
