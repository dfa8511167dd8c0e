/*
 * Opens, runs and closes the one window of a form through the cpw toolkit, keeping all its state
 * in the globals engine_window, engine_metrics and engine_state. frm_start_graphics builds a new
 * context, loads the fonts, calls form_setup, opens a window of windowInfo's size and registers
 * the callbacks. frm_do_graphics then shows the window and runs the main loop until a callback
 * breaks it, returning ExitStat. frm_new_form_gr reuses the open window for a new layout. Every
 * callback ignores events from windows engine_own_window rejects, and validate_box runs the
 * optional checks held in engine_window.checks.
 */
#include "forms/kit/engine_window.h"

#include "forms/kit/engine_clipboard.h"
#include "forms/kit/engine_draw.h"
#include "forms/kit/engine_icon.h"
#include "forms/kit/engine_layout.h"
#include "forms/kit/engine_tables.h"

#include "cpw/cpw.h"
#include "cpw/font.h"
#include "cpw/gl_float_guard.h"
#include "foundation/messages/log.h"
#include "platform/console.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>

namespace {

inline constexpr const char* fallback_font = "arial.ttf";
inline constexpr const char* input_font = "cour.ttf";

// Writes to the console only while engine_metrics.DEBUG is nonzero.
void trace(const std::string& text) {
    if (engine_metrics.DEBUG != 0) {
        console_line(text);
    }
}

// Searches the system fonts of the current context; load_fonts treats a 0 result as a font that
// did not load.
CpwFontFace load_font(const std::string& name) {
    return cpwLoadFont(engine_window.this_cpw, name.c_str(), cpw_fontlocation_system, nullptr);
}

// Closes the form's window and context, when there are any.
void close_graphics() {
    frm_StartKbdHook(0);
    EngineWindow& w = engine_window;
    if (w.this_cpw != nullptr) {
        cpwFreeContext(&w.this_cpw);  // also closes the fonts and the window
    }
    // Cleared even when there was no context, so frm_do_graphics and frm_new_form_gr, which test
    // this_cpw and windowInfo.id, see no window afterwards.
    w.this_cpw = nullptr;
    w.hwnd = 0;
    engine_metrics.Txt_Font = 0;
    engine_metrics.Inp_Font = 0;
    engine_metrics.windowInfo.id = 0;
}

// Loads the label and the input fonts, falling back to "arial.ttf"; false
// when either stays unloaded or gives no character width.
bool load_fonts() {
    EngineWindow& w = engine_window;
    EngineMetrics& m = engine_metrics;
    CpwContext* ctx = w.this_cpw;
    // The modes are set before loading, so both fonts are loaded with them.
    cpwFontMode(ctx, cpw_fontopt_drawmode, 0);
    cpwFontMode(ctx, cpw_fontopt_layoutleft, 0);
    cpwFontMode(ctx, cpw_fontopt_pointsize, m.font_size);
    cpwFontMode(ctx, cpw_fontopt_kerning, 1);
    cpwFontMode(ctx, cpw_fontopt_imageformat, GL_RGBA);
    cpwFontMode(ctx, cpw_fontopt_outline, 1);
    cpwFontMode(ctx, cpw_fontopt_spacing, 1);
    m.Txt_Font = load_font(w.font_name);
    if (m.Txt_Font == 0) {
        log_message_text("************* Txt_Font : " + w.font_name + " could not be loaded - arial.ttf selected *************");
        // From here on font_name names the fallback, not the requested font.
        w.font_name = fallback_font;
        m.Txt_Font = load_font(w.font_name);
    }
    m.Inp_Font = load_font(input_font);
    if (m.Inp_Font == 0) {
        log_message_text(std::string("************* Inp_Font : ") + input_font +
                         " could not be loaded - arial.ttf selected *************");
        // Whichever font failed, font_name ends up naming the fallback.
        w.font_name = fallback_font;
        m.Inp_Font = load_font(w.font_name);
    }
    if (m.Txt_Font == 0 || m.Inp_Font == 0) {
        log_message_text("Form: no font could be loaded - the form is not shown");
        return false;
    }
    // The point size is set again after loading, before engine_font_metrics measures the fonts.
    cpwFontMode(ctx, cpw_fontopt_pointsize, m.font_size);
    engine_font_metrics();
    // DxI, as engine_font_metrics leaves it, must be positive for the form to be shown.
    if (m.DxI <= 0) {
        log_message_text("Form: the input font has no width - the form is not shown");
        return false;
    }
    return true;
}

// Called only once the window exists, after every step that can fail.
void register_callbacks(CpwContext* ctx) {
    cpwCreateCallback(ctx, frm_window);
    cpwDisplayCallback(ctx, frm_draw);
    cpwReshapeCallback(ctx, frm_reshape);
    cpwMouseClickCallback(ctx, frm_mouseclick);
    cpwMouseEntryCallback(ctx, frm_mouseentry);
    cpwMouseMoveCallback(ctx, frm_mousemove);
    cpwMouseDragCallback(ctx, frm_mousedrag);
}

// Y upward from the window's bottom.
int upward(int y) {
    // Example: with a height of 400, y = 30 from the top gives 370.
    return engine_metrics.windowInfo.height - y;
}

}  // namespace

// Returns the new window's id, or 0 when the context, the fonts or the window fail; every failure
// leaves the globals showing no window.
int frm_start_graphics(std::string_view font_file, std::string_view title) {
    // The earlier form's context goes once the new one stands: the display
    // connection, and the GL driver loaded for it, stay from form to form.
    CpwContext* earlier = engine_window.this_cpw;
    // Nulled first so close_graphics only resets the globals and leaves the earlier context for
    // the free below.
    engine_window.this_cpw = nullptr;
    close_graphics();
    reset_engine_state();
    EngineWindow& w = engine_window;
    EngineMetrics& m = engine_metrics;
    // Font name and title are cut to 127 characters.
    w.font_name = std::string(font_file.substr(0, 127));
    w.Title = std::string(title.substr(0, 127));
    const bool started = cpwInitContext(&w.this_cpw);
    // The earlier context is freed whether or not the new one started.
    if (earlier != nullptr) {
        cpwFreeContext(&earlier);
    }
    if (!started) {
        log_message_text("Form: the windowing toolkit could not start (error " +
                         std::to_string(cpwGetLastError(w.this_cpw)) + ")");
        close_graphics();
        return 0;
    }
    if (!load_fonts()) {
        close_graphics();
        return 0;
    }
    form_setup();
    cpwInitWindowProperty(w.this_cpw, cpw_window_fixedframe, 0, 0);
    // The caption property is set only when ActWin is 0.
    if (m.ActWin == 0) {
        cpwInitWindowProperty(w.this_cpw, cpw_window_caption, 0, 0);
    }
    // Placed at 100,100; a width or height of 0 or less becomes 1.
    const std::uint32_t id = cpwCreateWindowEx(w.this_cpw, w.Title.c_str(), 100, 100,
                                               static_cast<std::uint32_t>(std::max(m.windowInfo.width, 1)),
                                               static_cast<std::uint32_t>(std::max(m.windowInfo.height, 1)));
    if (id == 0) {
        log_message_text("Form: the window could not be opened (error " + std::to_string(cpwGetLastError(w.this_cpw)) +
                         ")");
        close_graphics();
        return 0;
    }
    m.windowInfo.id = id;
    w.hwnd = get_hwnd(w.this_cpw, id);
    // A missing native handle is only logged; the form still opens.
    if (w.hwnd == 0) {
        log_message_text("hwnd " + std::to_string(id));
    }
    frm_load_icon(w.this_cpw, id);
    cpwSetForegroundWindow(w.this_cpw, id);
    register_callbacks(w.this_cpw);
    trace("frm_start_graphics : window " + std::to_string(id));
    return static_cast<int>(id);
}

// Returns 0 without a window; otherwise blocks in the main loop and returns the exit status a
// callback set.
int frm_do_graphics() {
    EngineWindow& w = engine_window;
    const std::uint32_t id = engine_metrics.windowInfo.id;
    if (w.this_cpw == nullptr || id == 0) {
        return 0;
    }
    // Reset so a status left by an earlier run is not returned.
    engine_state.ExitStat = 0;
    cpwShowWindow(w.this_cpw, id);
    cpwMainLoop(w.this_cpw);
    frm_StartKbdHook(0);
    // After a close, frm_window has already destroyed the window and set the id to 0, so there is
    // nothing to hide.
    if (engine_metrics.windowInfo.id != 0) {
        cpwHideWindow(w.this_cpw, engine_metrics.windowInfo.id);
    }
    return engine_state.ExitStat;
}

void frm_close_graphics() {
    close_graphics();
}

// Returns 0 when no window is open; otherwise relays the form and resizes the existing window,
// with each side at least 1.
int frm_new_form_gr() {
    const std::uint32_t id = engine_metrics.windowInfo.id;
    if (engine_window.this_cpw == nullptr || id == 0) {
        return 0;
    }
    form_setup();
    cpwReshapeWindow(engine_window.this_cpw, static_cast<std::uint32_t>(std::max(engine_metrics.windowInfo.width, 1)),
                     static_cast<std::uint32_t>(std::max(engine_metrics.windowInfo.height, 1)), id);
    return static_cast<int>(id);
}

// Flag 1, on creation, sets up GL blending and a white clear colour; flag 0, on close, destroys
// the window and ends the main loop; any other flag is ignored.
void frm_window(CpwContext* ctx, std::uint32_t window, int flag) {
    if (!engine_own_window(ctx, window)) {
        return;
    }
    if (flag == 1) {
        const CpwGlFloatGuard guard;
        glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
        // Pixel rows are read tightly packed, with no row padding.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glShadeModel(GL_SMOOTH);
        glDepthFunc(GL_LEQUAL);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        glEnable(GL_POLYGON_SMOOTH);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    } else if (flag == 0) {
        frm_StartKbdHook(0);
        cpwDestroyWindow(ctx, window);
        // The id and handle are cleared so frm_do_graphics skips hiding a destroyed window.
        engine_metrics.windowInfo.id = 0;
        engine_window.hwnd = 0;
        engine_state.ExitStat = frm_exit_closed;
        cpwBreakMainLoop(ctx);
    }
}

void frm_mouseentry(CpwContext* ctx, std::uint32_t window, int state) {
    // Acts only when the pointer enters (state 1).
    if (!engine_own_window(ctx, window) || state != 1) {
        return;
    }
    frm_StartKbdHook(0);
    EngineState& s = engine_state;
    // Clears the current input, cursor positions, open list and hovered entry, all to -1.
    s.CurInpt = s.CurPos_1 = s.CurPos_2 = s.CurDDL = s.CurDDL_N = -1;
    engine_place_list();
    engine_redraw();
}

void frm_mousemove(CpwContext* ctx, std::uint32_t window, int x, int y) {
    EngineState& s = engine_state;
    // Hover tracking applies only while a drop-down list is open (CurDDL 0 or more).
    if (!engine_own_window(ctx, window) || s.CurDDL < 0) {
        return;
    }
    const int Y = upward(y);
    const auto [left, top, right, bottom] = s.ddl_pos;
    // Only points strictly inside the open list's rectangle count.
    if (x <= left || x >= right || Y <= bottom || Y >= top) {
        return;
    }
    const int box = engine_tables.ddl_inpt[static_cast<std::size_t>(s.CurDDL)];
    // A negative box number falls back to box 0 so the table is never indexed below 0.
    const Rect& r = engine_tables.inpt_pos[static_cast<std::size_t>(std::max(box, 0))];
    // The row height is held to 1 or more, so the division below never divides by zero.
    const int rh = std::max(r[3] - r[1], 1);
    // Rows count down from the list's top, shifted by the scroll offset; example: top 300, Y 275,
    // row height 20 and offset 3 give 25 / 20 + 3 = 4.
    s.CurDDL_N = (top - Y) / rh + s.ddl_offset;
    engine_redraw();
}

void frm_mousedrag(CpwContext* ctx, std::uint32_t window, int button, int x, int y) {
    EngineState& s = engine_state;
    // Dragging scrolls only a scrollable open list, with button 0, once a drag start (DyScrl0 0 or
    // more) is recorded.
    if (!engine_own_window(ctx, window) || s.Scroll != 1 || s.CurDDL < 0 || button != 0 || s.DyScrl0 < 0) {
        return;
    }
    const auto [left, top, right, bottom] = s.ddl_pos;
    // Only the scroll-bar strip, DxScrl wide at the list's right edge, takes the drag.
    if (x <= right - s.DxScrl || x >= right) {
        return;
    }
    const int Y = upward(y);
    // The length the thumb can travel; example: top 300, YScrl0 0, bottom 100, DxScrl 10, YScrl1
    // 20 give 300 - 100 - 20 - 20 = 160.
    const double span = static_cast<double>(top + s.YScrl0 - bottom - 2 * s.DxScrl - s.YScrl1);
    if (span <= 0.0) {
        return;
    }
    // f is the thumb's fraction from the top, held to 0..1; continuing the example, Y 200 and
    // DyScrl0 5 give 1 - 85 / 160 = 0.46875.
    const double f = std::clamp(1.0 - static_cast<double>(Y - s.DyScrl0 - bottom - s.DxScrl) / span, 0.0, 1.0);
    const int n = engine_list_count(s.CurDDL);
    // Continuing the example, 30 entries give (30 - 10) * 0.46875 = 9.375, so the offset becomes
    // 9.
    s.ddl_offset = static_cast<int>(static_cast<double>(n - 10) * f);
    s.ScrollDrag = 1;
    engine_place_list();
    engine_redraw();
}

// Counts as passed (1) when no value check is installed; otherwise hands the check box i's table
// entries, including its text and message.
int engine_check_values(int i) {
    EngineTables& t = engine_tables;
    const auto k = static_cast<std::size_t>(i);
    const EngineChecks& c = engine_window.checks;
    if (c.check_values == nullptr) {
        return 1;
    }
    return c.check_values(i, t.inpt_act[k], t.inpt_ival[k], t.inpt_rval[k], t.inpt_cval[k], t.inpt_msg[k]);
}

// Like engine_check_values, for the bound check; 1 when none is installed.
int engine_check_minmax(int i) {
    EngineTables& t = engine_tables;
    const auto k = static_cast<std::size_t>(i);
    const EngineChecks& c = engine_window.checks;
    if (c.check_minmax == nullptr) {
        return 1;
    }
    return c.check_minmax(i, t.inpt_ival[k], t.inpt_rval[k], t.inpt_cval[k], t.inpt_msg[k]);
}

// Returns 1 when box index passes both checks, 0 when the box is rejected or either check fails,
// and records the result in inpt_OK.
int validate_box(int index) {
    if (!engine_box_ok(index)) {
        return 0;
    }
    const auto k = static_cast<std::size_t>(index);
    // The value checks show an accepted value as the box reads it; one its
    // bounds then refuse stays as it was typed.
    const std::string typed = engine_tables.inpt_cval[k];
    int passed = engine_check_values(index);
    // The bound check runs only on a value the value check passed.
    if (passed != 0) {
        passed = engine_check_minmax(index);
    }
    if (passed == 0) {
        engine_tables.inpt_cval[k] = typed;
    }
    engine_tables.inpt_OK[k] = passed != 0 ? 1 : 0;
    return passed != 0 ? 1 : 0;
}

int box_refused(int index) {
    // 1 only for a box engine_box_ok accepts whose last recorded result in inpt_OK is a failure.
    return engine_box_ok(index) && engine_tables.inpt_OK[static_cast<std::size_t>(index)] == 0 ? 1 : 0;
}
