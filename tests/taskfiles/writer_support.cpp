/*
 * Gives the writer tests their helpers. Expat parses XML output into a flat list of elements, each
 * recording the name of its enclosing element, and the helpers look up attributes or pick elements
 * by name. set_task and set_racing_task fill the shared flight-plan records that the writers read.
 * join_crlf and crlf_lines build and check CR LF text. WriterTest resets those records and runs
 * each test inside a fresh temporary directory, which becomes the working directory.
 */
#include "taskfiles/writer_support.h"

#include "foundation/options/option_records.h"
#include "taskfiles/layer_reset.h"
#include "taskfiles/task/landscape_records.h"
#include "taskfiles/task/task_model.h"

#include <expat.h>

namespace tarvex_test {

namespace {

// The elements found and the names of those open, innermost last.
struct ParseState {
    // Points at the caller's vector; parse_xml sets it for the length of one parse.
    std::vector<XmlElement>* elements = nullptr;
    std::vector<std::string> open;
};

// The parent is the innermost open element, or empty for the root. Expat passes the attributes as
// name/value pairs ending in a null pointer.
void XMLCALL on_start(void* user, const XML_Char* name, const XML_Char** attributes) {
    auto* state = static_cast<ParseState*>(user);
    XmlElement element{name, {}, state->open.empty() ? std::string() : state->open.back()};
    for (int i = 0; attributes[i] != nullptr; i += 2) {
        element.attributes.emplace_back(attributes[i], attributes[i + 1]);
    }
    state->elements->push_back(std::move(element));
    // Pushed only after the element is recorded, so an element never names itself as its parent.
    state->open.emplace_back(name);
}

void XMLCALL on_end(void* user, const XML_Char*) { static_cast<ParseState*>(user)->open.pop_back(); }

}  // namespace

// Returns the first matching value, or an empty string when the key is absent. Use has to tell a
// missing key from an empty value.
std::string XmlElement::attribute(const std::string& key) const {
    for (const auto& [k, v] : attributes) {
        if (k == key) {
            return v;
        }
    }
    return {};
}

bool XmlElement::has(const std::string& key) const {
    for (const auto& entry : attributes) {
        if (entry.first == key) {
            return true;
        }
    }
    return false;
}

// The whole text is handed over as one final chunk. If parsing fails, elements keeps whatever was
// read before the error, and error gives expat's message and line.
bool parse_xml(const std::string& bytes, std::vector<XmlElement>& elements, std::string& error) {
    elements.clear();
    XML_Parser parser = XML_ParserCreate("UTF-8");
    ParseState state{&elements, {}};
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, on_start, on_end);
    const bool ok = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) == XML_STATUS_OK;
    if (!ok) {
        error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                std::to_string(XML_GetCurrentLineNumber(parser));
    }
    XML_ParserFree(parser);
    return ok;
}

// Returns copies, in document order.
std::vector<XmlElement> elements_named(const std::vector<XmlElement>& elements, const std::string& name) {
    std::vector<XmlElement> found;
    for (const XmlElement& element : elements) {
        if (element.name == name) {
            found.push_back(element);
        }
    }
    return found;
}

// Latitude and longitude are worked out from x and y as 45 + y/111000 and 6 - x/78000. For
// example, x = -20000 gives about 6.256. tpalt and tpazi are left untouched.
void set_task(const std::vector<TestPoint>& points) {
    rd_fpl_0.nb_wp = static_cast<int>(points.size());
    for (std::size_t n = 0; n < points.size(); ++n) {
        const TestPoint& p = points[n];
        rd_fpl_2.tpnam[n] = p.name;
        rd_fpl_1.tpx[n] = p.x;
        rd_fpl_1.tpy[n] = p.y;
        rd_fpl_1.tpz[n] = p.z;
        rd_fpl_1.tplat[n] = 45.0f + p.y / 111000.0f;
        rd_fpl_1.tplon[n] = 6.0f - p.x / 78000.0f;
        rd_fpl_1.tpsec[n] = 0;
        rd_fpl_1.tprad[n] = p.radius;
        rd_fpl_1.tpang[n] = p.angle;
        rd_fpl_1.tphei[n] = 10000.0f;
        rd_fpl_1.tpwid[n] = 0.0f;
    }
}

void set_racing_task() {
    set_task({{"Airfield", 0, -10000, 480.0f},
              {"Start", 0, 0, 500.4f, 1000, 180},
              {"TP2", 0, 20000, 612.5f, 500, 360},
              {"B&B \"Q\" &lt;x&gt;", -20000, 20000, 700.0f, 3000, 90},
              {"Cr\xEAte", -20000, 0, 800.0f, 3000, 180},
              {"TP5", -40000, 0, 900.0f, 3000, 90},
              {"Finish", -40000, 20000, 250.0f, 3000, 45}});
    RdFpl1& t = rd_fpl_1;
    // These fixed coordinates replace the ones set_task worked out.
    const float lat[] = {44.9f, 45.0f, 45.25f, 45.25f, 45.0f, 45.0f, 45.25f};
    const float lon[] = {6.0f, 6.0f, 6.0f, 6.5f, 6.5f, 7.0f, -7.125f};
    for (int n = 0; n < 7; ++n) {
        t.tplat[n] = lat[n];
        t.tplon[n] = lon[n];
    }
    t.tphei[1] = 2000.0f;  // start: maximum height
    t.tphei[2] = 2460.0f;  // TP2: upper limit only
    t.tpsec[5] = 1;  // TP5: a window
    t.tpazi[5] = 300.7f;
    t.tpwid[5] = 2000.0f;
    t.tphei[5] = 1000.0f;
    t.tpalt[5] = 1500.0f;
    rd_fpl_4.finishminalt = 300.0f;
    rd_fpl_6.start_max_speed = 150;
}

// Every line ends with CR LF, the last one included, and an empty list gives an empty string.
std::string join_crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// Does the reverse of join_crlf. A bare line feed, or a final line with no line feed, adds a test
// failure but the line is still kept. So "a\r\nb\n" gives "a" and "b" with one failure.
std::vector<std::string> crlf_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t feed = bytes.find('\n', start);
        if (feed == std::string::npos) {
            ADD_FAILURE() << "last line without a line end";
            lines.push_back(bytes.substr(start));
            break;
        }
        // Checking feed == start first keeps a leading bare line feed from reading before the
        // buffer.
        if (feed == start || bytes[feed - 1] != '\r') {
            ADD_FAILURE() << "line end without CR after: " << bytes.substr(start, feed - start);
            lines.push_back(bytes.substr(start, feed - start));
        } else {
            lines.push_back(bytes.substr(start, feed - 1 - start));
        }
        start = feed + 1;
    }
    return lines;
}

// The records are reset before the version string is set. The directory then becomes the working
// directory, so relative names such as "summary.txt" land inside it.
void WriterTest::SetUp() {
    reset_taskfiles_layer();
    tarvex_c.cvers = "4.4.0.0";
    dir_ = std::make_unique<TempDir>("tarvex-writer");
    cwd_ = std::make_unique<ScopedCwd>(dir_->path());
}

void WriterTest::TearDown() {
    // Released in the reverse order of SetUp, cwd_ before dir_.
    cwd_.reset();
    dir_.reset();
    reset_taskfiles_layer();
}

// Reads from the temporary directory whatever the working directory is at the time.
std::string WriterTest::read_file(const std::string& name) const { return TempDir::read(dir_->path() / name); }

}  // namespace tarvex_test
