/*
 * Picks the message language: nlang 2 forces English, 3 French, and any other value follows the
 * system's language.
 */
#include "driver/settings/user_language.h"

#include "foundation/messages/message_records.h"
#include "foundation/options/option_records.h"
#include "platform/environment.h"

void apply_language_setting() {
    if (tarvex01.nlang == 2) {
        cmndta001.qfr = false;
    } else if (tarvex01.nlang == 3) {
        cmndta001.qfr = true;
    } else {
        cmndta001.qfr = IsLanguageFrench() != 0;
    }
}
