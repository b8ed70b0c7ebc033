// The headless side of the main window's document and process commands: the instance update
// variables, the enterprise attributes of a document tree, a journal added to a journal book,
// the CSV export file, the desktop calculator and the further processes of the program.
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

/// The enterprise attributes of the "exercice" element.
namespace velEnterpriseAttr
{
constexpr const char* name = "designation_entreprise";
constexpr const char* address = "addresse";
constexpr const char* id = "numero_identification";
} // namespace velEnterpriseAttr

/// Deletes "designation_entreprise", "addresse" and "numero_identification" of the "exercice"
/// element (the first child of the root "velmora") and adds them again last, in this order.
/// False, and nothing changed, for a tree without root, another root or "exercice" not first,
/// or a text that no document can hold (logged, velCheckStorableText).
bool velRewriteEnterpriseInfo(wxXmlDocument& document, const wxString& name,
                              const wxString& address, const wxString& id);
/// Sets one attribute of that "exercice" element: in place when it has it, else last. False,
/// and nothing changed, for a tree without that element.
bool velSetEnterpriseAttribute(wxXmlDocument& document, const wxString& attribute,
                               const wxString& value);

/// Appends to the "livre_journal" book a copy of the journal whose "id" is the book's "count"
/// plus one (above every journal id of the book when "count" lags), then sets "count" to it.
/// False, logged (E338a, E338b, E737) and nothing changed, for a null journal or book or
/// another element.
bool doAddJrn(wxXmlNode* journal, wxXmlNode* book);

/// Writes the text in the system's encoding to the file, through a temporary file beside it
/// that replaces it once complete; a new file gets 0666 less the umask, a replaced one keeps
/// its permissions. False, the target untouched, with one warning: "Impossible de créer le
/// fichier", "Impossible d'écrire dans le fichier" (the encoding cannot hold the text, or the
/// disk is full) or "Impossible de fermer le fichier".
bool velWriteCsvFile(const wxString& path, const wxString& text);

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
