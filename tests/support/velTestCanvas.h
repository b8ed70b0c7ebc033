// A bitmap to draw on in window tests, filled with a probe colour, whose pixels can be read.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <string>

class velTestCanvas
{
public:
    /// The colour of every pixel that nothing has drawn on.
    static wxColour background() { return wxColour(10, 200, 30); }

    velTestCanvas(int width, int height) : m_bitmap(width, height, 24)
    {
        m_dc.SelectObject(m_bitmap);
        m_dc.SetBackground(wxBrush(background()));
        m_dc.Clear();
    }
    velTestCanvas(const velTestCanvas&) = delete;
    velTestCanvas& operator=(const velTestCanvas&) = delete;

    wxDC& dc() { return m_dc; }
    /// The pixel's colour as drawn so far.
    wxColour at(int x, int y)
    {
        m_dc.SelectObject(wxNullBitmap);
        const wxImage image = m_bitmap.ConvertToImage();
        m_dc.SelectObject(m_bitmap);
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    /// The pixel as "rgb(r, g, b)", for comparisons that print both sides.
    std::string rgb(int x, int y) { return velRgb(at(x, y)); }

    static std::string velRgb(const wxColour& colour)
    {
        return colour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};
