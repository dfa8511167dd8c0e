/*
 * Sorts an input path by the extension its file name holds; input_kind finds each extension
 * through input_extension, so the two cannot drift apart.
 */
#include "driver/naming/input_kind.h"

#include "foundation/files/paths_files.h"
#include "foundation/text/fixed_text.h"
#include "platform/case_fold.h"

#include <string>

InputKind input_kind(std::string_view path) {
    if (is_blank(path)) {
        return InputKind::none;
    }
    const std::string name = extract_name(path);
    // Flight plan is tried first, so a name holding both, such as "a.fpl.cup", counts as one; the
    // match may stand anywhere in the name.
    if (find_ignoring_case_cp1252(name, input_extension(InputKind::flight_plan)) != std::string::npos) {
        return InputKind::flight_plan;
    }
    if (find_ignoring_case_cp1252(name, input_extension(InputKind::seeyou_task)) != std::string::npos) {
        return InputKind::seeyou_task;
    }
    return InputKind::unknown;
}

std::string_view input_extension(InputKind kind) {
    switch (kind) {
        case InputKind::flight_plan: return ".fpl";
        case InputKind::seeyou_task: return ".cup";
        default: return {};
    }
}
