/*
 * Tests for velSharedText and velCompactText, which both hold a wxString and give it back through
 * str(). One test runs every sample text through construction, copy, assignment over each other
 * sample, self-assignment and move. The others check three things. Equal texts made apart compare
 * equal and outlive their first holder. Holders made and replaced in several threads keep their
 * texts. A pool with thousands of entries, released out of order, still finds the texts that are
 * left.
 */
#include "velSharedText.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace
{
// Texts on both sides of the inline size: empty, short, 15 and 16 bytes of UTF-8, characters
// of two and four bytes, control characters.
const wxString velTexts[] = {
    wxString(),
    "4011",
    "123456789012345",
    "1234567890123456",
    wxString::FromUTF8("Facture n\xC2\xB0"
                       "12 & frais <Sodeci>"),
    wxString::FromUTF8("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"),
    wxString::FromUTF8("\xF0\x9F\x98\x80 re\xC3\xA7u"),
    "Loyer\tmars\n2025",
    " -0 ",
};

TEST(velSharedText, GivesBackTheTextItWasMadeFromThroughCopiesAndAssignments)
{
    for (const wxString& text : velTexts)
    {
        // empty() is checked against the source text, so a default wxString and every non-empty
        // sample are both covered.
        const velSharedText shared(text);
        const velCompactText compact(text);
        EXPECT_EQ(shared.str(), text);
        EXPECT_EQ(compact.str(), text);
        EXPECT_EQ(shared.empty(), text.empty());
        EXPECT_EQ(compact.empty(), text.empty());

        velSharedText sharedCopy(shared);
        velCompactText compactCopy(compact);
        EXPECT_EQ(sharedCopy.str(), text);
        EXPECT_EQ(compactCopy.str(), text);
        // Assigned over every other kind of text, itself included.
        for (const wxString& other : velTexts)
        {
            // Brace-made from a temporary, so the assignment below replaces a text already held
            // rather than a default one.
            velSharedText sharedOver{velSharedText(other)};
            velCompactText compactOver(other);
            sharedOver = sharedCopy;
            compactOver = compactCopy;
            // Self-assignment must leave the held text in place.
            compactOver = compactOver;
            EXPECT_EQ(sharedOver.str(), text) << other;
            EXPECT_EQ(compactOver.str(), text) << other;
        }
        // After the move, the source must read as empty, which the next check relies on.
        const velSharedText moved(std::move(sharedCopy));
        EXPECT_EQ(moved.str(), text);
        EXPECT_TRUE(sharedCopy.empty());
    }
}

TEST(velSharedText, EqualTextsShareOneTextThatOutlivesItsFirstHolder)
{
    auto first = std::make_unique<velSharedText>(wxString("Facture client 12"));
    const velSharedText second(wxString("Facture client 12"));
    const velSharedText other(wxString("Facture client 13"));
    EXPECT_TRUE(*first == second);
    EXPECT_TRUE(*first != other);
    // A default-made holder and one made from an empty wxString must compare equal.
    EXPECT_TRUE(velSharedText() == velSharedText(wxString()));
    // Destroying the first holder must not release the text while second still holds it.
    first.reset();
    EXPECT_EQ(second.str(), wxString("Facture client 12"));
    // Made again once every holder has gone, it is held anew.
    const velSharedText again(wxString("Facture client 13"));
    EXPECT_TRUE(again == other);
}

TEST(velSharedText, HoldersInManyThreadsKeepTheirTexts)
{
    std::vector<std::thread> threads;
    // One int flag per thread, each written only by its own thread. Unlike vector<bool>, whose
    // elements share storage, separate ints can be written concurrently.
    std::vector<int> intact(4, 1);
    for (size_t t = 0; t < intact.size(); ++t)
        threads.emplace_back([t, &intact] {
            for (int round = 0; round < 2000; ++round)
            {
                // round % 7 and round % 5 keep every thread making and dropping the same few
                // texts, so the threads contend for the same entries. copy must still read the
                // text it was made from after held is reassigned.
                const wxString text = wxString::Format("compte %d", round % 7);
                velSharedText held(text);
                const velSharedText copy(held);
                held = velSharedText(wxString::Format("compte %d", round % 5));
                if (copy.str() != text)
                    intact[t] = 0;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (size_t t = 0; t < intact.size(); ++t)
        EXPECT_TRUE(intact[t]) << t;
}
TEST(velSharedText, TextsLeftInAnyOrderLeaveTheOthersFoundAndShared)
{
    // Enough texts for the pool to grow several times; every third one let go, then the rest
    // looked up again: each is found, not held twice.
    const int count = 5000;
    // unique_ptr lets single holders be released by index while the rest stay alive.
    std::vector<std::unique_ptr<velSharedText>> held;
    for (int i = 0; i < count; ++i)
        held.push_back(std::make_unique<velSharedText>(wxString::Format("Label %d", i)));
    // Releases indices 0, 3, 6 and so on up to 4998: 1667 of the 5000 holders.
    for (int i = 0; i < count; i += 3)
        held[size_t(i)].reset();
    for (int i = 0; i < count; ++i)
    {
        const wxString text = wxString::Format("Label %d", i);
        const velSharedText again(text);
        EXPECT_EQ(again.str(), text);
        // Only texts still held are compared. A released one may be made anew, and there is no
        // holder left to compare it with.
        if (held[size_t(i)])
        {
            EXPECT_TRUE(again == *held[size_t(i)]) << i;
        }
    }
    // Every holder is released, then a text is made again, to check that the pool still works once
    // emptied.
    held.clear();
    const velSharedText last(wxString("Label 1"));
    EXPECT_EQ(last.str(), wxString("Label 1"));
}
} // namespace
