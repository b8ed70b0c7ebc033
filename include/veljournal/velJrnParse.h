// A document read with its journals' entries built as the parser meets them, so that the
// journal part is never held as a tree.
#pragma once

#include "velFileFormat.h"
#include "veljournal/velJrnData.h"

#include <wx/xml/xml.h>

/// Parses a document's bytes into the format's tree as velFileFormat::loadXmlBytes does, with
/// the same result and messages, except that the entries of each realised journal of the
/// journal part ("velmora" / "exercice" / "livre_journal" / "journal_auxiliaire") are read
/// while parsing: the journal's element is left with its attributes and holds its entries
/// until velTakeJournalArticles takes them. A journal that the document's opening would
/// rewrite (entries of the older format with versions), a forecast or deleted journal, and a
/// document with a document type are read into the tree as before.
bool velLoadDocumentXml(velFileFormat& format, const char* data, size_t size);

/// Moves the entries that a journal element holds since the document was read into the list,
/// in document order; false when the element holds none.
bool velTakeHeldEntries(wxXmlNode& journal, velArticleObjContainer* articles);

/// Puts the entries that no page took back into their journal elements, as children, so that
/// the tree holds the whole document again; before a save that writes the tree.
void velRestoreHeldEntries(wxXmlDocument& tree);
