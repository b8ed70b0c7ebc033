#include "velImages.h"

#include "velGlobals.h"

#include <wx/filename.h>
#include <wx/image.h>

namespace
{
const int velSmallSide = 16;
}

wxString velImagePath(const wxString& name)
{
    const wxString sep = wxFileName::GetPathSeparator();
    return velAppDir + sep + "img" + sep + name + ".png";
}

wxBitmap velImage(const wxString& name)
{
    return wxBitmap(velImagePath(name), wxBITMAP_TYPE_PNG);
}

wxBitmap velSmallImage(const wxString& name)
{
    wxImage image(velImagePath(name), wxBITMAP_TYPE_PNG);
    if (!image.IsOk())
        return wxBitmap();
    if (image.GetWidth() != velSmallSide || image.GetHeight() != velSmallSide)
        image.Rescale(velSmallSide, velSmallSide, wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image);
}
