/*
 * Lets one conversion at a time run per installation, through an advisory lock on a file beside
 * the settings file. hold_installation_lock takes the lock, polling until it comes free or the
 * wait runs out, and hands back an InstallationHold. The count of live holds, shared at file
 * level, decides when the lock is released, so nested holds within a run keep it until the last
 * one goes.
 */
#include "driver/settings/installation_lock.h"

#include "foundation/condor/condor_waits.h"
#include "foundation/files/paths_files.h"
#include "foundation/files/program_folder.h"
#include "foundation/messages/run_stop.h"
#include "foundation/messages/tell.h"
#include "foundation/numbers/number_text.h"
#include "foundation/options/option_records.h"
#include "foundation/text/fixed_text.h"
#include "platform/console.h"
#include "platform/file_lock.h"

#include <cerrno>
#include <string>

namespace {

FileLock installation_lock;
// Live InstallationHold objects; each return below builds its hold in place, as copying is
// deleted, so each caller adds exactly one.
int holds = 0;

// Beside the settings file; in the program's folder before it is named.
std::string lock_file() {
    std::string folder;
    std::string name;
    std::string inifile = trim_right(tarvex_c.inifile);
    // Before the settings file is named, its default path in the program's folder is resolved by
    // locate_file and its folder is used.
    if (inifile.empty()) {
        inifile = "%INST%\\Tarvex.ini";
        locate_file(inifile, false);
    }
    extract_path_name(trim_right(inifile), folder, name);
    return folder + kInstallationLockFile;
}

}  // namespace

InstallationHold::InstallationHold() { ++holds; }

InstallationHold::~InstallationHold() {
    if (--holds == 0) {
        installation_lock.release();
    }
}

InstallationHold hold_installation_lock() {
    // A nested request only adds a hold; the lock is not taken a second time.
    if (installation_lock.held()) {
        return InstallationHold{};
    }
    const std::string file = lock_file();
    int waited = 0;
    for (;;) {
        const int status = installation_lock.try_lock(file);
        if (status == 0) {
            return InstallationHold{};
        }
        // Any failure other than the lock being held elsewhere lets the run go on unlocked, with
        // the status traced.
        if (status != EWOULDBLOCK) {
            console_line("Lock file " + file + " : " + i2b(status) + ", going on without it");
            return InstallationHold{};
        }
        // 30000 ms at 50 ms per poll gives about 600 tries; waited counts only the sleeps, not the
        // time try_lock takes.
        if (waited >= kInstallationLockWaitMs) {
            fatal_error(in_user_language("*** Another conversion of Tarvex is running in this installation (" + file +
                                             ")/Nothing was converted: please try again once it has ended ***",
                                         "*** Une autre conversion de Tarvex est en cours dans cette installation (" +
                                             file + ")/Rien n'a \xE9t\xE9 converti : veuillez r\xE9" "essayer quand "
                                             "elle sera termin\xE9" "e ***"),
                        kExitConversionFailed);
        }
        // The wait is announced once, on the first poll that finds the lock held.
        if (waited == 0) {
            console_line("Waiting for the other run of Tarvex to end (" + file + ")");
        }
        wait_sleep_ms(kInstallationLockPollMs);
        waited += kInstallationLockPollMs;
    }
}
