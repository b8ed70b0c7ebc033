// The program's images by name: "img/<name>.png" under the program folder.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

/// The path of the named image.
wxString velImagePath(const wxString& name);
/// The named image as drawn; an invalid bitmap when it cannot be read.
wxBitmap velImage(const wxString& name);
/// The named image for a 16x16 list or menu: scaled down when drawn larger, blank (transparent)
/// when it cannot be read.
wxBitmap velSmallImage(const wxString& name);
/// A fully transparent square image, standing in for a missing one.
wxImage velBlankImage(int side);
