/*
 * Shows speed and altitude boxes in metric or imperial units. A box counts as imperial only when
 * the unit setting nunitalt is 1 and its label holds a "(" where the unit text goes.
 * show_display_units relabels every such box and converts its value, which it treats as metric,
 * while in_display_unit_now converts a single value whose box changed its display unit. All
 * conversions give whole numbers within the integer boxes' range.
 */
#include "forms/program/unit_boxes.h"

#include "forms/kit/form_accessors.h"
#include "forms/program/form_boxes.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/units.h"
#include "foundation/options/option_records.h"

#include <algorithm>
#include <cmath>

namespace {

// The integer boxes' range (the form kit's bounds of an integer box).
constexpr double kLargestWhole = 1.0e9;

// Any unit other than speed converts as a length.
double factor(FieldUnit unit) { return unit == FieldUnit::speed ? kKnotInKmh : kFootInMetres; }

int whole(double value) {
    // NaN or infinity gives 0. A finite value is clamped to ±1e9 before rounding, so the int
    // cannot overflow; 2.5e9, for example, becomes 1000000000.
    if (!std::isfinite(value)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::clamp(value, -kLargestWhole, kLargestWhole)));
}

}  // namespace

std::string label_with_unit(std::string_view label, FieldUnit unit, bool imperial) {
    // The unit text replaces everything from the last "(" on: "Speed (km/h)" shown in imperial
    // becomes "Speed (kt)". A label without "(", or a box without a unit, comes back unchanged.
    const std::size_t k = label.rfind('(');
    if (k == std::string_view::npos || unit == FieldUnit::none) {
        return std::string(label);
    }
    const char* text = unit == FieldUnit::speed ? (imperial ? "(kt)" : "(km/h)") : (imperial ? "(ft)" : "(m)");
    return std::string(label.substr(0, k)) + text;
}

bool shown_in_imperial(int n, FieldUnit unit) {
    int iv = 0;
    float rv = 0.0f;
    std::string label;
    return unit != FieldUnit::none && tarvex01.nunitalt == 1 &&
           frm_get_prop(kClassInputBox, n, kPropLabel, iv, rv, label) && label.find('(') != std::string::npos;
}

double largest_shown(int n, FieldUnit unit, double metric) {
    // The metric limit in the unit shown, rounded down, so a whole number typed at the limit
    // converts back within the metric range.
    return shown_in_imperial(n, unit) ? std::floor(metric / factor(unit)) : metric;
}

int to_imperial_units(double metric, FieldUnit unit) { return whole(metric / factor(unit)); }

int to_metric_units(double imperial, FieldUnit unit) { return whole(imperial * factor(unit)); }

void in_display_unit_now(int n, FieldUnit unit, bool was_imperial, BoxValue& value) {
    const bool imperial = shown_in_imperial(n, unit);
    // Nothing to do when the display unit has not changed since the value was read.
    if (unit == FieldUnit::none || imperial == was_imperial) {
        return;
    }
    // The value goes to metric first and then to the unit shown now; all three fields of the box
    // value get the same whole number.
    const double metric = was_imperial ? to_metric_units(box_number(value), unit) : box_number(value);
    const int shown = imperial ? to_imperial_units(metric, unit) : whole(metric);
    value.iv = shown;
    value.rv = static_cast<float>(shown);
    value.cv = i2b(shown);
}

void show_display_units(std::span<const FormField> fields) {
    const bool imperial = tarvex01.nunitalt == 1;
    for (const FormField& field : fields) {
        if (field.unit == FieldUnit::none) {
            continue;
        }
        const int n = *field.box;
        int iv = 0;
        float rv = 0.0f;
        std::string label;
        // A box without "(" in its label shows no unit and keeps its value.
        if (!frm_get_prop(kClassInputBox, n, kPropLabel, iv, rv, label) || label.find('(') == std::string::npos) {
            continue;
        }
        frm_set_prop(kClassInputBox, n, kPropLabel, 0, 0.0f, label_with_unit(label, field.unit, imperial), true);
        BoxValue value;
        if (!live_value(n, value)) {
            continue;
        }
        // Only the imperial display converts the value; in metric it stays as read.
        if (imperial) {
            set_box_whole(n, to_imperial_units(box_number(value), field.unit));
        }
    }
}
