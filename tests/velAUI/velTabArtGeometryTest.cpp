/*
 * Tests the plain helpers behind the tab art: channel lightness, fixed tab width, tab size from
 * measurements, the 16x16 button glyph bits, caption chopping and window-list ids. Each helper
 * takes plain numbers or a measuring callback, so the tests are tables of inputs with worked
 * results. The glyphs are compared as text pictures built by velGlyphPicture.
 */
#include "velAUI/velTabArtGeometry.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(velTabArtGeometry, LightnessBlendsTowardsBlackOrWhite)
{
    struct Case
    {
        int channel;
        int lightness;
        int expected;
    };
    // Below 100 a channel becomes c x lightness / 100. Above 100, with t = (lightness - 100) /
    // 100, it becomes c(1 - t) + 255t, truncated; at 170 that is 200 x 0.3 + 255 x 0.7 = 238.5, so
    // 238.
    const Case cases[] = {
        {200, 100, 200},  // unchanged
        {200, 75, 150},   // darker: 200 x 0.75
        {200, 0, 0},
        {200, 170, 238},  // 60 + 178.5, truncated
        {100, 200, 255},
        {0, 150, 127},    // 255 x 0.5 truncated
        {255, 90, 229},   // 229.5 truncated
    };
    for (const auto& c : cases)
        EXPECT_EQ(velLightnessChannel(c.channel, c.lightness), c.expected)
            << c.channel << " at " << c.lightness;
}

TEST(velTabArtGeometry, FixedTabWidthFollowsTheSizingRules)
{
    struct Case
    {
        int width;
        std::size_t tabs;
        int close;
        int list;
        int expected;
    };
    // The width less 9 and the two button widths (500 - 9 - 16 - 16 = 459, / 4 = 114) is divided
    // by the tab count. Results under 100 are raised and results over 220 lowered. In the one-tab
    // case at 150 pixels, half of 141 gives 70, which wins over the minimum.
    const Case cases[] = {
        {1000, 3, 0, 0, 220},   // 991 / 3 = 330, lowered to 220
        {1000, 0, 0, 0, 100},   // no tabs: the minimum
        {1000, 6, 0, 0, 165},   // 991 / 6
        {1000, 20, 0, 0, 100},  // 49 raised to 100
        {150, 1, 0, 0, 70},     // 141 / 2 = 70 wins over the minimum
        {500, 4, 16, 16, 114},  // 459 / 4
    };
    for (const auto& c : cases)
        EXPECT_EQ(velFixedTabWidth(c.width, c.tabs, 5, c.close, c.list), c.expected)
            << c.width << " px, " << c.tabs << " tabs";
}

TEST(velTabArtGeometry, TabSizeAddsButtonBitmapAndPadding)
{
    velTabMeasure text;
    text.textWidth = 40;
    text.textHeight = 13;
    // Text only gives 40 + 16 wide and 13 + 10 high.
    velTabExtent size = velComputeTabSize(text);
    EXPECT_EQ(size.width, 56);
    EXPECT_EQ(size.height, 23);

    velTabMeasure all = text;
    all.closeButtonWidth = 16;
    all.bitmapWidth = 20;
    all.bitmapHeight = 24;
    size = velComputeTabSize(all);
    // The sum of 98 is the text's 40 plus 16 padding, the bitmap's 20 with 3 on each side, and the
    // 16-pixel close button; the height is 24 + 10.
    EXPECT_EQ(size.width, 40 + 19 + 23 + 16);
    EXPECT_EQ(size.height, 34);  // the bitmap is taller than the text

    // A fixed width replaces the computed width but leaves the height alone.
    all.fixedWidth = 220;
    size = velComputeTabSize(all);
    EXPECT_EQ(size.width, 220);
    EXPECT_EQ(size.height, 34);
}

// Draws a glyph as text, '#' for a painted pixel.
std::string velGlyphPicture(velTabGlyph glyph)
{
    // The picture has one line per row, top to bottom, with columns left to right and a newline
    // after each row.
    std::string picture;
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
            picture += velGlyphPixelDrawn(velTabGlyphBits(glyph), x, y) ? '#' : '.';
        picture += '\n';
    }
    return picture;
}

TEST(velTabArtGeometry, GlyphsAreReadLeastSignificantBitFirst)
{
    const std::string blank = "................\n";
    const std::string close = blank + blank + blank + blank +
                              "...##.....##....\n"
                              "....##...##.....\n"
                              ".....##.##......\n"
                              "......###.......\n"
                              "......###.......\n"
                              ".....##.##......\n"
                              "....##...##.....\n"
                              "...##.....##....\n" +
                              blank + blank + blank + blank;
    EXPECT_EQ(velGlyphPicture(velTabGlyph::close), close);

    const std::string left = blank + blank + blank +
                             "........#.......\n"
                             ".......##.......\n"
                             "......###.......\n"
                             ".....####.......\n"
                             "....#####.......\n"
                             ".....####.......\n"
                             "......###.......\n"
                             ".......##.......\n"
                             "........#.......\n" +
                             blank + blank + blank + blank;
    EXPECT_EQ(velGlyphPicture(velTabGlyph::left), left);

    const std::string right = blank + blank + blank +
                              ".....#..........\n"
                              ".....##.........\n"
                              ".....###........\n"
                              ".....####.......\n"
                              ".....#####......\n"
                              ".....####.......\n"
                              ".....###........\n"
                              ".....##.........\n"
                              ".....#..........\n" +
                              blank + blank + blank + blank;
    EXPECT_EQ(velGlyphPicture(velTabGlyph::right), right);

    const std::string list = blank + blank + blank + blank + blank + blank +
                             "....#######.....\n" + blank +
                             "....#######.....\n"
                             ".....#####......\n"
                             "......###.......\n"
                             ".......#........\n" +
                             blank + blank + blank + blank;
    EXPECT_EQ(velGlyphPicture(velTabGlyph::windowList), list);

    // Columns outside 0 to 15 read as not drawn.
    EXPECT_FALSE(velGlyphPixelDrawn(velTabGlyphBits(velTabGlyph::close), 16, 4));
    EXPECT_FALSE(velGlyphPixelDrawn(velTabGlyphBits(velTabGlyph::close), -1, 4));
}

TEST(velTabArtGeometry, ChopTextKeepsTheLongestStartThatFits)
{
    // Every character is 10 pixels wide.
    const auto measure = [](const wxString& text) { return static_cast<int>(text.length()) * 10; };
    struct Case
    {
        const char* text;
        int width;
        const char* expected;
    };
    // Chopping keeps the longest start that still fits together with "...": at 69 pixels that is
    // "Jou..." at 60. Widths of 30 or less leave only "...", even at 5, and empty text stays
    // empty.
    const Case cases[] = {
        {"Journal", 70, "Journal"},
        {"Journal", 69, "Jou..."},
        {"Journal", 30, "..."},
        {"Journal", 5, "..."},
        {"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velChopText(c.text, c.width, measure), c.expected) << c.text << " " << c.width;
}

TEST(velTabArtGeometry, WindowListIdsStartAtOneThousand)
{
    // Ids are 1000 plus the index, velWindowListChoice maps them back, and 999 and -1 both give
    // -1.
    EXPECT_EQ(velWindowListId(0), 1000);
    EXPECT_EQ(velWindowListId(2), 1002);
    EXPECT_EQ(velWindowListChoice(1002), 2);
    EXPECT_EQ(velWindowListChoice(1000), 0);
    EXPECT_EQ(velWindowListChoice(999), -1);
    EXPECT_EQ(velWindowListChoice(-1), -1);
}
} // namespace
