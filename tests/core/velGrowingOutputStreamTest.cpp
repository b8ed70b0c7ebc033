#include "velGrowingOutputStream.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <string>

namespace
{
// An archive built in the growing stream has the bytes it has in the toolkit's memory stream:
// the zip writer seeks back to fill in the entry's header, and the entry spans many writes.
TEST(velGrowingOutputStream, HoldsTheArchiveTheMemoryStreamHolds)
{
    std::string xml;
    for (int i = 0; xml.size() < 2000000; ++i)
        xml += "<ligne n=\"" + std::to_string(i * 7919 % 100003) + "\"/>\r\n";
    const wxDateTime when(1, wxDateTime::Mar, 2024, 10, 30);
    const auto archive = [&](wxOutputStream& out) {
        wxZipOutputStream zip(out, -1);
        EXPECT_TRUE(zip.PutNextEntry("zivur.xml", when));
        for (size_t at = 0; at < xml.size(); at += 65536)
            zip.Write(xml.data() + at, std::min<size_t>(65536, xml.size() - at));
        EXPECT_TRUE(zip.CloseEntry());
        EXPECT_TRUE(zip.Close());
    };
    wxMemoryOutputStream memory;
    archive(memory);
    velGrowingOutputStream growing;
    archive(growing);
    const std::string expected(
        static_cast<const char*>(memory.GetOutputStreamBuffer()->GetBufferStart()),
        size_t(memory.GetLength()));
    ASSERT_GT(expected.size(), 30u);
    EXPECT_EQ(std::string(growing.data(), growing.size()), expected);
    EXPECT_EQ(growing.GetLength(), memory.GetLength());
}

// Written over where it was sought back to; never sought past its end.
TEST(velGrowingOutputStream, SeeksWithinWhatWasWritten)
{
    velGrowingOutputStream out;
    out.Write("abcdef", 6);
    EXPECT_EQ(out.SeekO(2), 2);
    out.Write("XYZWV", 5);
    EXPECT_EQ(std::string(out.data(), out.size()), "abXYZWV");
    EXPECT_EQ(out.TellO(), 7);
    EXPECT_EQ(out.SeekO(8), wxInvalidOffset);
    EXPECT_EQ(out.SeekO(-3, wxFromEnd), 4);
    EXPECT_EQ(out.SeekO(-5, wxFromCurrent), wxInvalidOffset);
    EXPECT_EQ(out.TellO(), 4);
}
} // namespace
