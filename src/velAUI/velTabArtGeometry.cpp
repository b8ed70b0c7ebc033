/*
 * Pure arithmetic behind the tab art, with no drawing: channel lightness, the width of fixed-width
 * tabs, a tab's extent from its measured parts, glyph bit lookup, caption chopping, and the
 * mapping between window-list menu ids and page indices.
 */
#include "velAUI/velTabArtGeometry.h"

#include <algorithm>

namespace
{
// The ids of the window-list menu's items start here.
const int velWindowListFirstId = 1000;

// Each table has 16 rows of two bytes, and a clear bit marks a drawn pixel, as velGlyphPixelDrawn
// reads it.
const velGlyphBits velCloseBits = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                   0xe7, 0xf3, 0xcf, 0xf9, 0x9f, 0xfc, 0x3f, 0xfe,
                                   0x3f, 0xfe, 0x9f, 0xfc, 0xcf, 0xf9, 0xe7, 0xf3,
                                   0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
const velGlyphBits velLeftBits = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfe,
                                  0x7f, 0xfe, 0x3f, 0xfe, 0x1f, 0xfe, 0x0f, 0xfe,
                                  0x1f, 0xfe, 0x3f, 0xfe, 0x7f, 0xfe, 0xff, 0xfe,
                                  0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
const velGlyphBits velRightBits = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xdf, 0xff,
                                   0x9f, 0xff, 0x1f, 0xff, 0x1f, 0xfe, 0x1f, 0xfc,
                                   0x1f, 0xfe, 0x1f, 0xff, 0x9f, 0xff, 0xdf, 0xff,
                                   0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
const velGlyphBits velWindowListBits = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                        0xff, 0xff, 0xff, 0xff, 0x0f, 0xf8, 0xff, 0xff,
                                        0x0f, 0xf8, 0x1f, 0xfc, 0x3f, 0xfe, 0x7f, 0xff,
                                        0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
} // namespace

// Up to 100, the channel is scaled toward 0; above 100, it is mixed toward 255 by the excess. For
// example, 200 at 150 gives 200·0.5 + 255·0.5 = 227.5, truncated to 227. The result is clamped to
// 0..255, so a negative lightness gives 0.
int velLightnessChannel(int channel, int lightness)
{
    double value = channel;
    if (lightness <= 100)
        value = channel * (lightness / 100.0);
    else
    {
        const double p = (lightness - 100) / 100.0;
        value = channel * (1.0 - p) + 255.0 * p;
    }
    return static_cast<int>(std::clamp(value, 0.0, 255.0));
}

// Shares the free width among the tabs, with a floor of 100 that the half-width cap applied after
// it can undercut. For example, a row of 800 with indent 5 and two 16-pixel buttons leaves 759; 3
// tabs get 253, and the 220 cap wins.
int velFixedTabWidth(int rowWidth, std::size_t tabCount, int indent, int closeButtonWidth,
                     int windowListButtonWidth)
{
    const int minWidth = 100;
    const int maxWidth = 220;
    const int available = rowWidth - indent - 4 - closeButtonWidth - windowListButtonWidth;
    int width = minWidth;
    if (tabCount > 0)
        width = available / static_cast<int>(tabCount);
    width = std::max(width, minWidth);
    width = std::min(width, available / 2);
    return std::min(width, maxWidth);
}

// Each part whose width is not negative adds its width plus the 3-pixel gap, and a bitmap also
// raises the height. Padding of 16 wide and 10 high follows. A non-negative fixedWidth then
// replaces the width, but not the height.
velTabExtent velComputeTabSize(const velTabMeasure& measure)
{
    // Gap between the caption, the close button and the bitmap.
    const int gap = 3;
    int width = measure.textWidth;
    int height = measure.textHeight;
    if (measure.closeButtonWidth >= 0)
        width += measure.closeButtonWidth + gap;
    if (measure.bitmapWidth >= 0)
    {
        width += measure.bitmapWidth + gap;
        height = std::max(height, measure.bitmapHeight);
    }
    width += 16;
    height += 10;
    if (measure.fixedWidth >= 0)
        width = measure.fixedWidth;
    return {width, height};
}

// The windowList case and any unmatched value both fall through to the window-list bits.
const velGlyphBits& velTabGlyphBits(velTabGlyph glyph)
{
    switch (glyph)
    {
    case velTabGlyph::close:
        return velCloseBits;
    case velTabGlyph::left:
        return velLeftBits;
    case velTabGlyph::right:
        return velRightBits;
    case velTabGlyph::windowList:
        break;
    }
    return velWindowListBits;
}

// Coordinates outside 0..15 count as not drawn. Row y reads bytes 2y and 2y+1, lowest bit first,
// so x = 9 reads bit 1 of byte 2y+1.
bool velGlyphPixelDrawn(const velGlyphBits& bits, int x, int y)
{
    if (x < 0 || x > 15 || y < 0 || y > 15)
        return false;
    const unsigned char byte = bits[static_cast<std::size_t>(y * 2 + x / 8)];
    return (byte & (1u << (x % 8))) == 0;
}

// Text that fits comes back unchanged. Otherwise the result is the longest prefix that fits with
// "..." added, or "..." alone when even one character is too wide. The search grows one character
// at a time and stops at the first prefix that no longer fits.
wxString velChopText(const wxString& text, int maxWidth,
                     const std::function<int(const wxString&)>& measure)
{
    if (measure(text) <= maxWidth)
        return text;
    std::size_t kept = 0;
    for (std::size_t length = 1; length < text.length(); ++length)
    {
        if (measure(text.Left(length) + "...") > maxWidth)
            break;
        kept = length;
    }
    return text.Left(kept) + "...";
}

// Any id below the first one, such as the -1 of a dismissed menu, maps to -1.
int velWindowListChoice(int commandId)
{
    return commandId >= velWindowListFirstId ? commandId - velWindowListFirstId : -1;
}

int velWindowListId(std::size_t pageIndex)
{
    return velWindowListFirstId + static_cast<int>(pageIndex);
}
