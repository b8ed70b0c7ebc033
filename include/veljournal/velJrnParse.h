// A document read with its journals' entries built as the parser meets them, so that the
// journal part is never held as a tree.
#pragma once

#include "velFileFormat.h"
#include "veljournal/velJournalStore.h"

/// Parses a document's bytes into the format's tree as velFileFormat::loadXmlBytes does, with
/// the same result and messages, the store emptied first. The entries of each realised journal
/// of the journal part ("velmora" / "exercice" / "livre_journal" / "journal_auxiliaire") are
/// read while parsing into the store, the journal's element left with its attributes. A
/// journal that the document's opening would rewrite (entries of the older format with
/// versions), a forecast or deleted journal, and a document with a document type are read
/// into the tree as before, for velJournalStore::takeTreeEntries. Bytes declared in an encoding
/// of several bytes per character are decoded whole first (velDecodeDeclaredEncoding); false
/// (logged, the tree kept) when the encoding is unknown or the bytes are no text in it.
bool velLoadDocumentXml(velFileFormat& format, velJournalStore& store, const char* data,
                        size_t size);
