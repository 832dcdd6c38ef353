// The viewer's colour areas, their default attributes on colour and mono monitors,
// and the table of attributes the screen is drawn with.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace vhelp {

enum ColorArea : int {
    kColorAlert,
    kColorArrow,
    kColorBorder,
    kColorCmdline,
    kColorDelimiters,
    kColorDialog,
    kColorGrayout,
    kColorHighlight,
    kColorMenubar,
    kColorMenuHighlight,
    kColorMenuItem,
    kColorMousebar,
    kColorScrollbar,
    kColorSlider,
    kColorTextarea,
    kColorThighlight,
    kColorUnderline,
    kColorAreaCount,
    // Not an area of its own: the blanks of the topic window, set with TEXTAREA.
    kColorTextBackground = kColorAreaCount,
    kColorSlotCount,
};

struct ColorAreaRow {
    const char* name;
    uint8_t abbrev;
    uint8_t color;   // default on a colour monitor
    uint8_t mono;    // default on a mono monitor
};

// The areas in table order (the order of ColorArea), as the profile's COLOR names them.
std::span<const ColorAreaRow> color_areas();

// The selection bar of list topics, on every monitor.
inline constexpr uint8_t kSelectionAttribute = 0x70;
// The shadow of dialogs and menus: dark grey on black.
inline constexpr uint8_t kShadowAttribute = 0x08;

struct ColorTable {
    std::array<uint8_t, kColorSlotCount> slots{};

    // Loads the whole default set of a monitor kind.
    void load_defaults(bool mono);
    uint8_t operator[](int slot) const { return slots[static_cast<size_t>(slot)]; }
    // Sets an area (TEXTAREA sets the text and its background).
    void set(ColorArea area, uint8_t value);
    // The attribute of a topic text run: 0 text, 1 highlight, 2 delimiters,
    // 4 underline, any other number 0.
    uint8_t run_attribute(uint8_t run) const;
};

}  // namespace vhelp
