/*
 * Fills the global rdstng00 from the lines after "[Options]" in a settings file. Each line, key
 * and value is cut to a fixed length before use. A key that is absent or not an integer leaves its
 * member unchanged. Calling reset_rdstng00 first therefore gives 0 for anything the file lacks.
 */
#include "foundation/condor/pilot_settings.h"

#include "foundation/messages/log.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/read_one_number.h"
#include "foundation/text/fixed_text.h"
#include "foundation/text/key_value.h"
#include "platform/files.h"

#include <cstdint>
#include <string>

Rdstng00 rdstng00;

void reset_rdstng00() { rdstng00 = Rdstng00{}; }

int read_settings(std::string_view fich, bool qdebug) {
    const std::string path = trim_right(fich);
    TextFileReader reader(path);
    if (qdebug) {
        log_message_text(path);
        log_message_text("OPEN " + i2b(reader.is_open() ? 0 : reader.open_status()));
    }
    if (!reader.is_open()) {
        return reader.open_status();
    }
    bool in_options = false;
    std::string line;
    while (reader.read_line(line)) {
        line = fit_field(line, kSettingsLineLength);
        if (!in_options) {
            // The "[Options]" line itself is skipped too. Once it is seen, every later line is
            // parsed, including lines from other sections.
            in_options = line == "[Options]";
            continue;
        }
        std::string key;
        std::string value;
        extract_key_val(line, key, value);
        key = fit_field(key, kSettingsFieldLength);
        value = fit_field(value, kSettingsFieldLength);
        int number = 0;
        if (is_blank(value) || !read_one_int(value, number)) {
            continue;
        }
        if (key == "Units") {
            rdstng00.nunit_cndr = number;
        } else if (key == "AltimeterSetting") {
            rdstng00.altsttng = number;
        } else if (key == "AveragerTimeConstant") {
            // Example: 3 gives (3 + 1) x 5 = 20 seconds. The 64-bit add keeps number + 1 from
            // overflowing when number is the largest int.
            rdstng00.tau_int = static_cast<float>(static_cast<std::int64_t>(number) + 1) * 5.0f;
        }
    }
    // The reader's state tells a read error apart from a normal end of file, which gives 0.
    return reader.failed() ? reader.read_status() : 0;
}
