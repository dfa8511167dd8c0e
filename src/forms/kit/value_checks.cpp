/*
 * Checks and steps the values typed into the engine's input boxes against the form model, where
 * engine box n is model box n+1. check_values normalises the text according to the box type,
 * stores the value in the model, then asks the application hook set by set_check_values_app.
 * check_minmax tests the stored real against the box bounds. incrm_val steps integer and real
 * boxes by a size from get_incr and clamps the result to the bounds. The checks return 1 to accept
 * and 0 to refuse, filling msg.
 */
#include "forms/kit/value_checks.h"

#include "forms/kit/form_model.h"
#include "forms/kit/form_value_text.h"
#include "foundation/files/path_length.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/read_one_number.h"
#include "foundation/text/fixed_text.h"
#include "platform/console.h"
#include "platform/files.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

// Messages stay below the 256 bytes the engine keeps for them.
constexpr std::size_t kMessageLength = 255;

// Keys of KEY boxes: codes 5001..9999 of the key part are negative keys under
// modifiers; keys beyond this magnitude are no keys at all.
constexpr int kKeyModulus = 10000;
constexpr int kNegativeKeyStart = 5001;
constexpr int kLargestKey = 382;
constexpr int kLargestCharacterKey = 255;
constexpr int kExtendedKeyShift = 128;

// Bounds beyond these magnitudes are absent in a message.
constexpr float kAbsentBound = 1.0e25F;

// Values of an integer box below this magnitude step by 1.
constexpr int kUnitStepLimit = 30;

AppValueCheck app_check;

// The model's table index of engine box n, 0 when there is none.
int model_box(int n) { return n >= 0 && n < kMaxInpt ? n + 1 : 0; }

// Sets the message, echoes it to the console and returns the refused status 0.
int refuse(std::string& msg, std::string_view text) {
    msg = std::string(text);
    console_line(msg);
    return 0;
}

bool path_box(int type) { return type == kTypeIfp || type == kTypeOfp || type == kTypeFld; }

// The text of a number box without the blanks around it, when it holds
// nothing but the characters of one number (is_num): "12,5" or "1 000" is no
// number, never the first of a list of numbers.
bool number_text(std::string_view text, std::string& number) {
    number = left_adjust(text);
    return is_num(number);
}

// Checks the text of box b by its type; stores an accepted value in the
// model and normalises `text`. 1 accepted, 0 refused with msg.
int check_by_type(int b, int& ival, float& rval, std::string& text, std::string& msg) {
    // The paths of file and folder boxes must fit the length limit before any other check.
    if (path_box(frmi01.inpt_typ[b]) && !path_fits(text)) {
        return refuse(msg, path_too_long_text());
    }
    switch (frmi01.inpt_typ[b]) {
    case kTypeInt: {
        // A blank integer or real box is accepted and leaves the model unchanged.
        if (is_blank(text)) {
            return 1;
        }
        int value = 0;
        if (!read_box_int(text, value)) {
            return refuse(msg, "Integer value required");
        }
        // The model keeps the text as typed in cval, while the box text is rewritten by i2b.
        frmi03.inpt_ival[b] = value;
        frmi03.inpt_rval[b] = static_cast<float>(value);
        frmi02.inpt_cval[b] = text;
        text = i2b(value);
        ival = value;
        return 1;
    }
    case kTypeFlt: {
        if (is_blank(text)) {
            return 1;
        }
        float value = 0.0F;
        if (!read_box_real(text, value)) {
            return refuse(msg, "Floating-point value required");
        }
        frmi03.inpt_rval[b] = value;
        // The integer copy is the nearest integer, and the box text is rewritten in the
        // real_box_text form.
        frmi03.inpt_ival[b] = nearest_int(value);
        frmi02.inpt_cval[b] = text;
        text = real_box_text(value);
        rval = value;
        return 1;
    }
    case kTypeChr:
        frmi02.inpt_cval[b] = text;
        frmi03.inpt_ival[b] = 0;
        frmi03.inpt_rval[b] = 0.0F;
        return 1;
    case kTypeTck:
        if (ival != 0 && ival != 1) {
            return refuse(msg, "Value must be 0/1");
        }
        frmi03.inpt_ival[b] = ival;
        frmi02.inpt_cval[b] = ival == 1 ? "1" : "0";
        frmi03.inpt_rval[b] = static_cast<float>(ival);
        return 1;
    case kTypeKey: {
        // The key part is ival modulo 10000, with 5001..9999 taken as negative, so 9990 gives -10.
        // A key beyond plus or minus 382 is accepted, but nothing is stored.
        int key = ival % kKeyModulus;
        if (key >= kNegativeKeyStart) {
            key -= kKeyModulus;
        }
        if (key < -kLargestKey || key > kLargestKey) {
            return 1;
        }
        // Keys 256..382 have 128 taken from ival itself, so 300 is stored as 172.
        if (key > kLargestCharacterKey) {
            ival -= kExtendedKeyShift;
        }
        frmi02.inpt_cval[b] = text;
        frmi03.inpt_ival[b] = ival;
        frmi03.inpt_rval[b] = rval;
        return 1;
    }
    case kTypeCol: {
        int colour = 0;
        if (!read_colour_text(text, colour)) {
            return refuse(msg, "Format: #RRGGBB");
        }
        frmi02.inpt_cval[b] = text;
        frmi03.inpt_ival[b] = colour;
        frmi03.inpt_rval[b] = static_cast<float>(colour);
        return 1;
    }
    case kTypeIfp:
        if (is_blank(text)) {
            return 1;
        }
        // A path ending in a backslash is accepted with the stored path cleared; otherwise the
        // file must exist.
        if (text.back() == '\\') {
            frmi02.inpt_cval[b].clear();
            return 1;
        }
        if (!file_exists(text)) {
            return refuse(msg, "File does not exist");
        }
        frmi02.inpt_cval[b] = text;
        return 1;
    case kTypeOfp:
    case kTypeFld:
        frmi02.inpt_cval[b] = text;
        return 1;
    case kTypeDdl:
        // The engine's 0-based entry becomes the model's 1-based one, so 0 is stored as 1; INT_MAX
        // is kept as it is.
        frmi03.inpt_ival[b] = ival < INT_MAX ? ival + 1 : ival;
        frmi03.inpt_rval[b] = static_cast<float>(frmi03.inpt_ival[b]);
        frmi02.inpt_cval[b] = text;
        return 1;
    default:
        return 1;
    }
}

// The bound as the message of a box of type `type` writes it.
std::string bound_text(int type, float bound) {
    return type == kTypeInt ? i2b(nearest_int(bound)) : f2b(bound, "(F16.6)");
}

// a + incr x step for an integer box, held within int.
int stepped_int(int a, int incr, int step) {
    // The sum is formed in double, where int operands cannot overflow, before trunc_to_int.
    const double sum = static_cast<double>(a) + static_cast<double>(incr) * static_cast<double>(step);
    return trunc_to_int(sum);
}

int increment_int(int b, int& ival, std::string& cval, int incr) {
    const int old_value = frmi03.inpt_ival[b];
    // Stored values below 30 in magnitude step by 1, and others by get_incr rounded, so a stored
    // 100 steps by 5. The step comes from the stored value, but the start comes from the typed
    // text.
    const int step = std::fabs(static_cast<double>(old_value)) < kUnitStepLimit
                         ? 1
                         : nearest_int(get_incr(static_cast<float>(old_value)));
    int value = 0;
    if (!read_one_int(cval, value)) {
        console_line("");
        return 0;
    }
    value = stepped_int(value, incr, step);
    // The bounds are rounded to integers before clamping, the lower one first.
    value = std::max(value, nearest_int(frmi03.inpt_min[b]));
    value = std::min(value, nearest_int(frmi03.inpt_max[b]));
    frmi03.inpt_ival[b] = value;
    frmi03.inpt_rval[b] = static_cast<float>(value);
    cval = i2b(value);
    frmi02.inpt_cval[b] = cval;
    ival = value;
    return 1;
}

int increment_real(int b, float& rval, std::string& cval, int incr) {
    const float lower = frmi03.inpt_min[b];
    const float upper = frmi03.inpt_max[b];
    float step = get_incr(frmi03.inpt_rval[b]);
    // Near zero, the step is taken from half the range instead: bounds 0 and 10 give get_incr(5),
    // which is 0.2, and unordered bounds give 1.
    if (std::fabs(frmi03.inpt_rval[b]) < 1.0e-10F) {
        const double half_range = (static_cast<double>(upper) - static_cast<double>(lower)) / 2.0;
        step = lower < upper ? get_incr(static_cast<float>(half_range)) : 1.0F;
    }
    float old_value = 0.0F;
    if (!read_one_real(cval, old_value)) {
        console_line("Floating-point value required");
        return 0;
    }
    double value = static_cast<double>(old_value) + static_cast<double>(incr) * static_cast<double>(step);
    // Written as !(value >= lower) so that a NaN sum is also set to the lower bound.
    if (!(value >= lower)) {
        value = lower;
    } else if (value > upper) {
        value = upper;
    }
    const float stored = static_cast<float>(value);
    frmi03.inpt_rval[b] = stored;
    frmi03.inpt_ival[b] = nearest_int(stored);
    cval = real_box_text(stored);
    frmi02.inpt_cval[b] = cval;
    rval = stored;
    return 1;
}

}  // namespace

// A kact of 0 marks the box inactive and accepts the text unchecked. Otherwise the type check runs
// first, and the application hook sees the model values it stored.
int check_values(int n, int kact, int& ival, float& rval, std::string& cval, std::string& msg) {
    msg.clear();
    const int b = model_box(n);
    if (b == 0) {
        return 0;
    }
    std::string text = fit_field(cval, kValueLength);
    frmi01.inpt_act[b] = kact;
    if (kact == 0) {
        cval = std::move(text);
        return 1;
    }
    int status = check_by_type(b, ival, rval, text, msg);
    if (status == 1) {
        status = check_values_app(b, frmc01.inpt_txt[b], frmi03.inpt_ival[b], frmi03.inpt_rval[b],
                                  frmi02.inpt_cval[b], msg);
    }
    msg = fit_field(msg, kMessageLength);
    // A refused value stays as it was typed: only an accepted one is shown
    // as the box reads it.
    if (status == 1) {
        cval = std::move(text);
    }
    return status;
}

int check_minmax(int n, int& /*ival*/, float& /*rval*/, std::string& /*cval*/, std::string& msg) {
    msg.clear();
    const int b = model_box(n);
    if (b == 0) {
        return 0;
    }
    const int type = frmi01.inpt_typ[b];
    if (type != kTypeInt && type != kTypeFlt) {
        return 1;
    }
    const float lower = frmi03.inpt_min[b];
    const float upper = frmi03.inpt_max[b];
    // The stored real is tested for both integer and real boxes, because the integer check also
    // sets inpt_rval.
    if (check_minmax_0(frmi03.inpt_rval[b], lower, upper)) {
        return 1;
    }
    // A bound at or beyond 1e25 in magnitude is treated as absent, so only the other bound is
    // named.
    if (lower <= -kAbsentBound) {
        msg = "Value must be <= " + bound_text(type, upper);
    } else if (upper >= kAbsentBound) {
        msg = "Value must be >= " + bound_text(type, lower);
    } else {
        msg = "Value must be in [" + bound_text(type, lower) + "," + bound_text(type, upper) + "]";
    }
    console_line(msg);
    return 0;
}

bool check_minmax_0(float val, float vmin, float vmax) {
    // Bounds that are not strictly ordered, whether equal or inverted, accept any value: min 5 and
    // max 5 accept 7.
    return !(vmin < vmax) || (vmin <= val && val <= vmax);
}

int incrm_val(int n, int& ival, float& rval, std::string& cval, int incr) {
    const int b = model_box(n);
    if (b == 0) {
        return 0;
    }
    switch (frmi01.inpt_typ[b]) {
    case kTypeInt:
        return increment_int(b, ival, cval, incr);
    case kTypeFlt:
        return increment_real(b, rval, cval, incr);
    default:
        return 0;
    }
}

// Picks a round step near |v|/25, with the mantissa moving to 1, 2, 5 or 10 at the geometric
// midpoints sqrt 2, sqrt 10 and sqrt 50. For v = 1000, |v|/25 = 40, d = 4 and the step is 50.
float get_incr(float v) {
    if (v == 0.0F) {
        return 1.0F;
    }
    const double b = std::log10(std::fabs(static_cast<double>(v)) / 25.0);
    const double p = std::floor(b);
    const double d = std::pow(10.0, b - p);
    double mantissa = 1.0;
    if (d > 7.071) {
        mantissa = 10.0;
    } else if (d > 3.1623) {
        mantissa = 5.0;
    } else if (d > 1.414) {
        mantissa = 2.0;
    }
    return static_cast<float>(mantissa * std::pow(10.0, p));
}

// Reads the number after the first underscore, or the whole key when there is none, so "Box_12"
// gives 12. Unreadable text gives 0, and key_num keeps the largest value seen.
int get_key_num(std::string_view key, int& key_num) {
    const std::size_t underscore = key.find('_');
    const std::string_view number = underscore == std::string_view::npos ? key : key.substr(underscore + 1);
    int value = 0;
    if (!read_one_int(number, value)) {
        value = 0;
    }
    key_num = std::max(key_num, value);
    return value;
}

bool read_box_int(std::string_view text, int& value) {
    std::string number;
    return number_text(text, number) && read_one_int(number, value);
}

bool read_box_real(std::string_view text, float& value) {
    std::string number;
    return number_text(text, number) && read_one_real(number, value);
}

void set_check_values_app(AppValueCheck check) { app_check = std::move(check); }

// With no hook set, every value is accepted.
int check_values_app(int n, const std::string& nam, int ival, float rval, const std::string& cval, std::string& msg) {
    return app_check ? app_check(n, nam, ival, rval, cval, msg) : 1;
}
