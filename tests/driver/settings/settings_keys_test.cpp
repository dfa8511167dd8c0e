/*
 * Checks the settings table that drives reading and writing of the settings file, then runs
 * read_setting and written_value on a few entries. Keys must stay unique in any letter case, and
 * each entry needs a member of a fitting type or a read function.
 */
#include "driver/settings/settings_keys.h"

#include "driver/driver_fixture.h"
#include "driver/settings/settings_file.h"
#include "foundation/text/text_edit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using tarvex_test::DriverTest;

namespace {

class SettingsKeys : public DriverTest {};

TEST_F(SettingsKeys, EachKeyOnceAndTheMembersTypeFitsItsType) {
    // Keys are matched in any letter case: no two differ by case alone.
    std::set<std::string> keys;
    for (const Setting& setting : settings_table()) {
        std::string upper(setting.key);
        majusc(upper);
        // A key whose majusc form is already in the set fails the insert, so two keys differing
        // only in case are reported here by name.
        EXPECT_TRUE(keys.insert(upper).second) << setting.key;
        if (setting.type == SettingType::flag) {
            EXPECT_TRUE(std::holds_alternative<bool*>(setting.member) || setting.read != nullptr) << setting.key;
        }
        // An entry with a monostate member has nowhere to store a value, so only its read function
        // can give the key an effect.
        if (std::holds_alternative<std::monostate>(setting.member)) {
            EXPECT_NE(setting.read, nullptr) << setting.key;
        }
    }
    ASSERT_NE(find_setting("Crop_Airspace"), nullptr);
    EXPECT_EQ(find_setting("crop_airspace"), find_setting("Crop_Airspace"));
    // A trailing underscore finds nothing, so lookup matches the whole key and not a prefix.
    EXPECT_EQ(find_setting("Crop_Airspace_"), nullptr);
}

TEST_F(SettingsKeys, ReadAndWrittenByTheTable) {
    SettingsFileSwitches file;
    const Setting& margin = *find_setting("Start height margin");
    read_setting(margin, "250", file);
    EXPECT_EQ(tarvex01.start_margin, 250);
    read_setting(margin, "much", file);  // not a number: left as it was
    EXPECT_EQ(written_value(margin, file), "250");

    // An older name is read, never written, and a blank value counts where the
    // setting says so.
    const Setting& old_name = *find_setting("Destination Folder");
    EXPECT_TRUE(old_name.comment.empty());
    read_setting(old_name, "", file);
    EXPECT_EQ(tarvex_c.xcsoar_tasks, "");
    const Setting& script = *find_setting("Post run script");
    tarvex_c1.scrnam = "run.cmd";
    read_setting(script, "", file);
    EXPECT_EQ(written_value(script, file), "run.cmd");

    // These two entries store into the SettingsFileSwitches object rather than into a global
    // record, and written_value reads them back from it.
    read_setting(*find_setting("Tarvex Version"), "4401", file);
    read_setting(*find_setting("AAT"), "1", file);
    EXPECT_EQ(file.version, 4401);
    EXPECT_TRUE(file.aat);
    EXPECT_EQ(written_value(*find_setting("Tarvex Version"), file), "4401");
    EXPECT_EQ(written_value(*find_setting("AAT"), file), "1");
}

}  // namespace
