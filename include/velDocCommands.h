// The headless side of the main window's document and process commands: the instance update
// variables, the enterprise attributes of a document tree, the desktop calculator and the
// further processes of the program.
#pragma once

#include "velGlobals.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

/// The instance file that PUT_INSTANCE reads: instances/put_instance.xml in the program folder.
wxString velPutInstanceFile();
/// The four variables of the "update" query of "instances": the file's text (each line followed
/// by a line feed) for "#newInstance". False, and the map untouched, when the file cannot be read.
bool velPutInstanceVariables(const wxString& file, const wxString& documentName,
                             const wxString& exercise, velStringMap& variables);

/// Deletes "designation_entreprise", "addresse" and "numero_identification" of the "exercice"
/// element (the first child of the root "velmora") and adds them again last, in this order.
/// False, and nothing changed, for a tree without root, another root or "exercice" not first,
/// or a text that no document can hold (logged, velCheckStorableText).
bool velRewriteEnterpriseInfo(wxXmlDocument& document, const wxString& name,
                              const wxString& address, const wxString& id);

/// The desktop calculators tried, in order.
const wxArrayString& velCalculatorNames();
/// The full path of the first calculator of the list found executable on the search path
/// (entries separated by ':', as PATH); "" when none is.
wxString velFindCalculator(const wxString& searchPath);
/// What CALC says when no calculator is found.
wxString velNoCalculatorMessage();

/// The program's own executable by absolute path, or the one set by velSetProgramPath.
wxString velProgramPath();
/// Makes velProgramPath answer the path; "" goes back to the running executable.
void velSetProgramPath(const wxString& path);
/// Starts the program with the arguments, detached, without a shell; false (a warning logged)
/// when it does not start.
bool velStartDetached(const wxString& program, const wxArrayString& arguments);

/// How users reach the project: the about page and the support notice show it.
extern const char* const velProjectContact;
/// The support notice: a sentence referring to the sales service, a line feed, the contact.
wxString velSupportNotice();
