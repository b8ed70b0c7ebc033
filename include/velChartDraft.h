// The chart editor's pending changes: the accounts edited on a copy of the chart, the opening
// balances on a copy of theirs, and the moves of lines that deletions ask for, in their order.
// The document changes only when the draft is applied.
#pragma once

#include "velChartMove.h"
#include "velGL/velFirstBalanceSheet.h"

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <memory>
#include <set>
#include <vector>

class velJournalStore;

class velChartDraft
{
public:
    /// Copies the chart element and the opening balances of the document tree, which stays
    /// as it is. A null chart gives a draft without chart.
    velChartDraft(const wxXmlDocument& tree, const wxXmlNode* chart);
    ~velChartDraft();
    velChartDraft(const velChartDraft&) = delete;
    velChartDraft& operator=(const velChartDraft&) = delete;

    /// The copy of the chart that the editor changes; null without chart.
    wxXmlNode* chart() { return m_chart.get(); }

    /// The lines on exactly these numbers once the pending moves are made.
    velAccountLines linesOn(const wxXmlDocument& tree, velJournalStore& store,
                            const std::set<wxString>& numbers) const;
    /// How many more (or fewer) journal lines sit on numbers that begin with the prefix once
    /// the pending moves are made than before them.
    long journalShiftBelow(const wxXmlDocument& tree, velJournalStore& store,
                           const wxString& prefix) const;
    /// The opening lines on the account or numbers that begin with it, moves made.
    velOpeningUse openingUseOn(const wxString& number) const;

    /// Remembers that the lines on the numbers go to the target; the opening copy follows.
    void moveLines(const std::set<wxString>& numbers, const wxString& target);
    /// Whether some lines are to move.
    bool movesLines() const { return !m_moves.empty(); }

    /// Makes the moves in the document, in their order, then gives the chart the accounts and
    /// the attributes of the copy (the chart element itself and its place stay). The draft is
    /// spent.
    void apply(wxXmlDocument& tree, velJournalStore& store, wxXmlNode* chart);

private:
    struct Move
    {
        std::set<wxString> numbers;
        wxString target;
    };
    // The number a line on number ends on, moves made.
    wxString finalNumber(wxString number) const;
    // The numbers whose lines end on one of these, moves made.
    std::set<wxString> sourcesOf(std::set<wxString> numbers) const;

    std::unique_ptr<wxXmlNode> m_chart;
    wxXmlDocument m_opening; // "velmora"/"exercice"/"balances", as the document's
    std::vector<Move> m_moves;
};
