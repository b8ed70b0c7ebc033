#include "velImages.h"

#include "velGlobals.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <algorithm>

namespace
{
const int velSmallSide = 16;

// Reads the image quietly: a missing one must not stop a window from being built.
wxImage velReadImage(const wxString& name)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxLogNull quiet;
    return wxImage(velImagePath(name), wxBITMAP_TYPE_PNG);
}
} // namespace

wxString velImagePath(const wxString& name)
{
    const wxString sep = wxFileName::GetPathSeparator();
    return velAppDir + sep + "img" + sep + name + ".png";
}

wxBitmap velImage(const wxString& name)
{
    const wxImage image = velReadImage(name);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxBitmap velSmallImage(const wxString& name)
{
    wxImage image = velReadImage(name);
    if (!image.IsOk())
    {
        // Blank, so that the indexes of a list hold.
        image = velBlankImage(velSmallSide);
    }
    else if (image.GetWidth() != velSmallSide || image.GetHeight() != velSmallSide)
    {
        image.Rescale(velSmallSide, velSmallSide, wxIMAGE_QUALITY_HIGH);
    }
    return wxBitmap(image);
}

wxImage velBlankImage(int side)
{
    wxImage image(side, side);
    image.SetAlpha();
    std::fill_n(image.GetAlpha(), side * side, 0);
    return image;
}
