// What a document file was when read or written, and whether another program wrote it since.
#include "velDocumentFile.h"
#include "velFileStamp.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/xml/xml.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

namespace
{
TEST(velByteDigest, IsXxh64WhateverTheSteps)
{
    EXPECT_EQ(velByteDigest().value(), 0xEF46DB3751D8E999ULL);
    velByteDigest abc;
    abc.add("abc", 3);
    EXPECT_EQ(abc.value(), 0x44BC2CF5AD770999ULL);

    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += char(i * 7 + i / 13);
    velByteDigest whole;
    whole.add(bytes.data(), bytes.size());
    for (const size_t step : {size_t(1), size_t(5), size_t(31), size_t(32), size_t(33), size_t(999)})
    {
        velByteDigest parts;
        for (size_t at = 0; at < bytes.size(); at += step)
            parts.add(bytes.data() + at, std::min(step, bytes.size() - at));
        EXPECT_EQ(parts.value(), whole.value()) << step;
    }
    // Every length of tail, and one byte changed anywhere, give another digest.
    for (const size_t length : {size_t(0), size_t(3), size_t(4), size_t(7), size_t(8), size_t(31),
                                size_t(32), size_t(63), size_t(100)})
    {
        std::string changed = bytes.substr(0, length + 1);
        velByteDigest a;
        a.add(changed.data(), changed.size());
        changed[length] = char(changed[length] ^ 1);
        velByteDigest b;
        b.add(changed.data(), changed.size());
        EXPECT_NE(a.value(), b.value()) << length;
    }
}

const char* const velXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<velmora><exercice designation_entreprise='Sahel'/></velmora>\n";

class velStampTest : public testing::TestWithParam<const char*>
{
protected:
    velScratchDir dir;
    velTestLog log;
    wxString path = dir.path() + "/Compta" + GetParam();

    velFileStamp read()
    {
        velDocumentBytes xml;
        velFileStamp stamp;
        EXPECT_TRUE(velReadDocumentXml(path, xml, &stamp));
        return stamp;
    }

    velFileStamp save()
    {
        wxXmlDocument tree;
        tree.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "velmora"));
        velFileStamp stamp;
        EXPECT_TRUE(velWriteDocumentTree(tree, path, nullptr, &stamp));
        return stamp;
    }

    void setModified(time_t when)
    {
        const timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.fn_str(), times, 0), 0);
    }
};

// A save's stamp is what a reading of the same file finds: its digest is of the bytes written.
TEST_P(velStampTest, ASaveIsWhatTheNextReadingFinds)
{
    const velFileStamp written = save();
    ASSERT_TRUE(written.known());
    EXPECT_EQ(written.path, path);
    const velFileStamp found = read();
    EXPECT_EQ(found.path, written.path);
    EXPECT_EQ(found.inode, written.inode);
    EXPECT_EQ(found.size, written.size);
    EXPECT_EQ(found.modified, written.modified);
    EXPECT_EQ(found.statusChanged, written.statusChanged); // the rename's
    EXPECT_EQ(found.digest, written.digest);
    EXPECT_FALSE(velFileChangedSince(written));
    EXPECT_NE(save().inode, written.inode); // a save replaces the file
}

TEST_P(velStampTest, ChangedOnlyWhenTheBytesAre)
{
    ASSERT_TRUE(velWriteDocumentText(wxString::FromUTF8(velXml), path));
    const velFileStamp stamp = read();
    ASSERT_TRUE(stamp.known());
    EXPECT_FALSE(velFileChangedSince(stamp));
    EXPECT_FALSE(velFileChangedSince(velFileStamp())); // nothing known, nothing to ask

    // The same bytes, touched or written anew: unchanged.
    setModified(time(nullptr) + 60);
    EXPECT_FALSE(velFileChangedSince(stamp));
    std::string bytes = velFileBytes(path);
    const wxString copy = dir.path() + "/copy";
    {
        wxFFile out(copy, "wb");
        out.Write(bytes.data(), bytes.size());
    }
    ASSERT_TRUE(wxRenameFile(copy, path));
    EXPECT_FALSE(velFileChangedSince(stamp));

    // One byte changed in place, the time kept as it was read: the digest finds it.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 1);
    {
        wxFFile out(path, "r+b");
        out.Write(bytes.data(), bytes.size());
    }
    const timespec kept[2] = {{0, UTIME_OMIT}, {stamp.modified / 1000000000,
                                                  long(stamp.modified % 1000000000)}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.fn_str(), kept, 0), 0);
    EXPECT_TRUE(velFileChangedSince(stamp));

    // Bytes changed in the same file (same name, inode and size), its modification time set
    // back as it was, as a copy that keeps times does: found.
    ASSERT_TRUE(velWriteDocumentText(wxString::FromUTF8(velXml), path));
    const velFileStamp same = read();
    struct stat before;
    ASSERT_EQ(::stat(path.fn_str(), &before), 0);
    bytes = velFileBytes(path);
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 1);
    {
        wxFFile out(path, "r+b");
        out.Write(bytes.data(), bytes.size());
    }
    const timespec back[2] = {{0, UTIME_OMIT}, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.fn_str(), back, 0), 0);
    EXPECT_TRUE(velFileChangedSince(same));

    // Another size; no file at all (nothing there to lose).
    ASSERT_TRUE(velWriteDocumentText(wxString::FromUTF8(velXml) + " ", path));
    EXPECT_TRUE(velFileChangedSince(stamp));
    ASSERT_TRUE(wxRemoveFile(path));
    EXPECT_FALSE(velFileChangedSince(stamp));
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

TEST_P(velStampTest, AFailedReadingKnowsNothing)
{
    velDocumentBytes xml;
    velFileStamp stamp = save();
    EXPECT_FALSE(velReadDocumentXml(dir.path() + "/Missing" + GetParam(), xml, &stamp));
    EXPECT_FALSE(stamp.known());
    stamp = save();
    {
        wxFFile junk(path, "wb");
        junk.Write("not a document", 14);
    }
    EXPECT_FALSE(velReadDocumentXml(path, xml, &stamp));
    EXPECT_FALSE(stamp.known());
}

INSTANTIATE_TEST_SUITE_P(Kinds, velStampTest, testing::Values(".kadu", ".vel"));
} // namespace
