/*
 * Writes a debug dump of the airspace reading. The constructor opens the dump file only when
 * peldbg00.qdbg_l_0 is set. After that, each zone event writes one formatted line, which is copied
 * to the airspace trace when tracing is on. finished writes a summary that includes the kept
 * count, then closes and releases the file. A failure to create or to close the file is told as a
 * counted error, and the file is noted as unwritten.
 */
#include "airspace/reader_dump.h"

#include "airspace/airspace_trace.h"
#include "foundation/files/unwritten_files.h"
#include "foundation/messages/message_records.h"
#include "foundation/messages/tell.h"
#include "foundation/numbers/fortran_format.h"

namespace {

// Picks the creating or the writing message by `creating`, in the user's language, each prefixed
// with the dump file's name.
void report_unwritten_dump(bool creating, int error) {
    const std::string name = kReaderDumpFile;
    const std::string text =
        creating ? in_user_language(name + "/Airspace debug file : error creating",
                                    name + "/Fichier de d\xE9" "bogage des espaces a\xE9riens : "
                                           "cr\xE9" "ation impossible")
                 : in_user_language(name + "/Airspace debug file : error writing",
                                    name + "/Fichier de d\xE9" "bogage des espaces a\xE9riens : "
                                           "erreur d'\xE9" "criture");
    tell_and_count(kError, after_write_error(error, text));
    note_unwritten_file(name);
}

}  // namespace

ReaderDump::ReaderDump() {
    if (!peldbg00.qdbg_l_0) {
        return;
    }
    file_.emplace(kReaderDumpFile);
    if (!file_->is_open()) {
        // The status is read before reset, because reset destroys the object that holds it.
        const int error = file_->open_status();
        file_.reset();
        report_unwritten_dump(true, error);
    }
}

// file_ is used unchecked here, so callers reach this only after on() is true.
void ReaderDump::line(const std::string& text) {
    file_->write_line(text);
    if (airspace_trace_enabled()) {
        airspace_trace(text);
    }
}

void ReaderDump::zone_opened(int nn9, int ityp, std::string_view class_text) {
    if (on()) {
        line(fortran_write("('AC',1X,I6,1X,I2,1X,A)", {nn9, ityp, class_text}));
    }
}

void ReaderDump::zone_kept(int nn9, int points, std::string_view name) {
    if (on()) {
        // kept_ counts the KEEP lines so that the READ summary can report them.
        ++kept_;
        line(fortran_write("('KEEP',1X,I6,1X,I6,1X,A)", {nn9, points, name}));
    }
}

void ReaderDump::zone_removed(int nn9, std::string_view why, std::string_view name) {
    if (on()) {
        line(fortran_write("('REMOVE',1X,I6,1X,A,1X,A)", {nn9, why, name}));
    }
}

void ReaderDump::finished(std::string_view aspfile, int zones_read) {
    if (!on()) {
        return;
    }
    line(fortran_write("('READ',1X,A,2(1X,I6))", {aspfile, zones_read, kept_}));
    // A non-zero close status is reported as a writing error; the file is released either way.
    if (const int error = file_->close(); error != 0) {
        report_unwritten_dump(false, error);
    }
    file_.reset();
}
