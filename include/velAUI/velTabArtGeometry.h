// Arithmetic of the notebook tab art that needs no window: colour lightness, tab widths and
// sizes, the button glyphs and caption shortening.
#pragma once

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <functional>

/// One channel at lightness n (0 to 200): darker towards black below 100, lighter towards
/// white above, unchanged at 100; clamped to 0..255 and truncated.
int velLightnessChannel(int channel, int lightness);

/// Width of each tab in fixed-width mode for a tab row of the given width; a button width of 0
/// stands for a button that is not shown.
int velFixedTabWidth(int rowWidth, std::size_t tabCount, int indent, int closeButtonWidth,
                     int windowListButtonWidth);

struct velTabExtent
{
    int width;
    int height;
};

/// What a tab measures around its caption.
struct velTabMeasure
{
    int textWidth = 0;
    int textHeight = 0;
    int closeButtonWidth = -1;  ///< -1 when the close button is hidden
    int bitmapWidth = -1;       ///< -1 without a bitmap
    int bitmapHeight = 0;
    int fixedWidth = -1;        ///< -1 unless the tabs have a fixed width
};

/// The size of a tab: text, close button and bitmap with their gaps, plus the padding.
velTabExtent velComputeTabSize(const velTabMeasure& measure);

/// The four 16 x 16 button glyphs: two bytes per row from the top, least significant bit the
/// leftmost pixel; a set bit is transparent.
enum class velTabGlyph
{
    close,
    left,
    right,
    windowList
};
using velGlyphBits = std::array<unsigned char, 32>;
/// The bytes of a glyph.
const velGlyphBits& velTabGlyphBits(velTabGlyph glyph);
/// True when the glyph paints the pixel (x, y) in its colour; false outside 0..15.
bool velGlyphPixelDrawn(const velGlyphBits& bits, int x, int y);

/// The text unchanged when it fits in maxWidth, else its longest start (possibly empty) that
/// fits once "..." is appended, followed by "...".
wxString velChopText(const wxString& text, int maxWidth,
                     const std::function<int(const wxString&)>& measure);

/// The page index chosen in the window-list menu from a command id; -1 when none was chosen.
int velWindowListChoice(int commandId);
/// The command id of a page in the window-list menu.
int velWindowListId(std::size_t pageIndex);
