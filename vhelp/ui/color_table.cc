// The colour areas and their defaults.
#include "vhelp/ui/color_table.hh"

namespace vhelp {
namespace {

constexpr ColorAreaRow kAreas[] = {
    {"alert", 5, 0x47, 0x70},          // error dialogs
    {"arrow", 1, 0x1E, 0x0F},          // the command line's prompt
    {"border", 4, 0x1E, 0x07},         // the topic window's frame
    {"cmdline", 1, 0x1E, 0x0F},        // the command field
    {"delimiters", 7, 0x1E, 0x70},     // text of attribute 2
    {"dialog", 4, 0x70, 0x70},         // dialogs and pop-up topics
    {"grayout", 4, 0x73, 0x73},        // disabled menus and items
    {"highlight", 4, 0x1F, 0x0F},      // text of attribute 1
    {"menubar", 5, 0x70, 0x70},        // the menu bar, open menus, the title line
    {"menuhighlight", 5, 0x7F, 0x0F},  // hot letters
    {"menuitem", 5, 0x07, 0x07},       // the open menu's title and highlighted item
    {"mousebar", 6, 0x70, 0x70},       // push buttons
    {"scrollbar", 3, 0x1B, 0x07},      // the scroll bar's arrows and track
    {"slider", 3, 0x1B, 0x07},         // the scroll bar's slider
    {"textarea", 4, 0x1B, 0x07},       // topic text
    {"thighlight", 3, 0x70, 0x70},     // a found or chosen string
    {"underline", 3, 0x1D, 0x41},      // text of attribute 4 (cross references)
};
static_assert(sizeof(kAreas) / sizeof(kAreas[0]) == kColorAreaCount);

}  // namespace

std::span<const ColorAreaRow> color_areas() { return kAreas; }

void ColorTable::load_defaults(bool mono) {
    for (int i = 0; i < kColorAreaCount; ++i) slots[static_cast<size_t>(i)] = mono ? kAreas[i].mono : kAreas[i].color;
    slots[kColorTextBackground] = slots[kColorTextarea];
}

void ColorTable::set(ColorArea area, uint8_t value) {
    slots[static_cast<size_t>(area)] = value;
    if (area == kColorTextarea) slots[kColorTextBackground] = value;
}

uint8_t ColorTable::run_attribute(uint8_t run) const {
    switch (run) {
        case 0: return slots[kColorTextarea];
        case 1: return slots[kColorHighlight];
        case 2: return slots[kColorDelimiters];
        case 4: return slots[kColorUnderline];
        default: return 0;
    }
}

}  // namespace vhelp
