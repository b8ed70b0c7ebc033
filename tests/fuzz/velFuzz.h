// What the fuzz targets share: the toolkit started once, its log formatted and dropped, its
// assertions made crashes, input handed to readers that take a file, and the check that a tree
// the writer accepts is read back.
#pragma once

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <cstddef>
#include <cstdint>
#include <memory>

/// Starts wx base on the first call; later calls do nothing.
void velFuzzStart();

/// Writes the bytes into this process's scratch file of the given suffix (".kadu", ".txt", ...)
/// and answers its path. The scratch folder goes at exit.
wxString velFuzzFile(const uint8_t* data, size_t size, const char* suffix);

/// The tree saved as a document file of the suffix's kind (".kadu" or ".vel") is and read back;
/// null when the writer refuses it. Aborts, naming the fault, when the writer accepts the tree
/// but the reader refuses the file: no save may write a file that cannot be reopened.
std::unique_ptr<wxXmlDocument> velFuzzReopen(const wxXmlDocument& tree,
                                             const char* suffix = ".kadu");

/// Aborts with the message: a fault that libFuzzer reports with its input.
[[noreturn]] void velFuzzFault(const char* what);
