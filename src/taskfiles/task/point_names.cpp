#include "taskfiles/task/point_names.h"

#include "foundation/numbers/number_text.h"
#include "foundation/text/fixed_text.h"
#include "taskfiles/task/task_model.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// The name SeeYou writes for a task point it has no waypoint for.
constexpr std::string_view kNoWaypoint = "???";

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The names of one task, given one place (or one point) at a time.
class TaskNames {
public:
    explicit TaskNames(int count)
        : given_(static_cast<std::size_t>(count)), named_(static_cast<std::size_t>(count), false) {
        for (int i = 0; i < count; ++i) {
            original_.push_back(fit_field(name_as_read(rd_fpl_2.tpnam[static_cast<std::size_t>(i)]), kTpNameCapacity));
        }
    }

    const std::string& original(int i) const { return original_[static_cast<std::size_t>(i)]; }
    bool is_given(int i) const { return named_[static_cast<std::size_t>(i)]; }
    void give(int i, const std::string& name) {
        given_[static_cast<std::size_t>(i)] = name;
        named_[static_cast<std::size_t>(i)] = true;
    }
    const std::string& given(int i) const { return given_[static_cast<std::size_t>(i)]; }
    std::vector<std::string> names() const { return given_; }

    // A name some point of the task has, or was given.
    bool taken(const std::string& name) const { return contains(original_, name) || contains(given_, name); }

    // `base` followed by the first number from `number` on that gives a name
    // not taken; `number` then follows it.
    std::string numbered(const std::string& base, int& number) const {
        while (true) {
            const std::string suffix = i2b(number++);
            std::string name = fit_field(base, kTpNameCapacity - suffix.size()) + suffix;
            if (!taken(name)) {
                return name;
            }
        }
    }

    // The name of point i without one: its place in the task.
    std::string for_unnamed(int i, int count) const {
        if (i >= 2 && i < count - 1) {
            int number = i - 1;
            return numbered("TP", number);
        }
        const std::string place = i == 0 ? "Takeoff" : i == 1 ? "Start" : "Finish";
        int number = 2;
        return taken(place) ? numbered(place, number) : place;
    }

private:
    std::vector<std::string> original_;
    std::vector<std::string> given_;
    std::vector<bool> named_;  // the point was given its name
};

bool is_unnamed(const std::string& name) { return is_blank(name) || name == kNoWaypoint; }

}  // namespace

std::string name_as_read(std::string_view name) {
    std::string read(name);
    for (char& c : read) {
        if (static_cast<unsigned char>(c) < 0x20) {
            c = ' ';
        }
    }
    return left_adjust(read);
}

bool names_read_alike(std::string_view a, std::string_view b) { return name_as_read(a) == name_as_read(b); }

bool same_place(int i, int j) {
    const RdFpl1& t = rd_fpl_1;
    const auto a = static_cast<std::size_t>(i);
    const auto b = static_cast<std::size_t>(j);
    return std::fabs(double{t.tpx[a]} - t.tpx[b]) < kSamePlaceDistance &&
           std::fabs(double{t.tpy[a]} - t.tpy[b]) < kSamePlaceDistance;
}

std::vector<std::string> unique_point_names(int count, NamesFor names_for) {
    count = std::clamp(count, 0, kTurnpointSlots);
    const bool seeyou = names_for == NamesFor::seeyou_task;
    const auto at_one_place = [seeyou](int i, int j) {
        const int link = rd_fpl_1.tpid[static_cast<std::size_t>(i)];
        return same_place(i, j) || (seeyou && link != 0 && link == rd_fpl_1.tpid[static_cast<std::size_t>(j)]);
    };
    TaskNames names(count);
    for (int i = 0; i < count; ++i) {
        if (names.is_given(i)) {
            continue;
        }
        const std::string& name = names.original(i);
        if (is_unnamed(name)) {
            continue;  // named after the others
        }
        // Point i is the first of its name: the places of that name in the
        // order the task meets them, each by its first point.
        std::vector<int> firsts;
        std::vector<int> place(static_cast<std::size_t>(count), -1);
        for (int j = i; j < count; ++j) {
            if (names.is_given(j) || names.original(j) != name) {
                continue;
            }
            const auto at = std::find_if(firsts.begin(), firsts.end(), [&](int f) { return at_one_place(f, j); });
            place[static_cast<std::size_t>(j)] = static_cast<int>(at - firsts.begin());
            if (at == firsts.end()) {
                firsts.push_back(j);
            }
        }
        int number = 1;
        for (std::size_t p = 0; p < firsts.size(); ++p) {
            // The only place keeps the name, and so does the takeoff's.
            const bool keeps = firsts.size() == 1 || firsts[p] == 0;
            const std::string place_name = keeps ? name : names.numbered(name, number);
            number = std::max(number, 2);
            for (int j = i; j < count; ++j) {
                if (place[static_cast<std::size_t>(j)] == static_cast<int>(p)) {
                    names.give(j, place_name);
                }
            }
        }
    }
    // A point without a name takes that of a point at its place, else one of its own.
    for (int i = 0; i < count; ++i) {
        if (names.is_given(i)) {
            continue;
        }
        int at = 0;
        while (at < count && !(names.is_given(at) && at_one_place(at, i))) {
            ++at;
        }
        names.give(i, at < count ? names.given(at) : names.for_unnamed(i, count));
    }
    return names.names();
}
