// Each account's figures over the period in force, three ways: the trial balance and the general
// ledger as the module's statements data file gives them to their pages, and the journals'
// entries summed here, the opening balances first. All in cents.
#pragma once

#include "velAccounting.h"
#include "velAmount.h"
#include "velDocument.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrnCore.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <map>

struct velAccountFigures
{
    std::int64_t opening = 0; // signed: debit positive
    std::int64_t debit = 0;
    std::int64_t credit = 0;
    std::int64_t final = 0; // signed
};

using velFiguresByAccount = std::map<wxString, velAccountFigures>;

/// A displayed amount in cents, signed by its side attribute; 0 when absent.
inline std::int64_t velShownCents(const wxXmlNode& node, const char* amount,
                                  const char* side = nullptr)
{
    double value = 0;
    EXPECT_TRUE(velGetCurrentLocalDouble(node.GetAttribute(amount, "0"), &value))
        << node.GetAttribute(amount);
    const std::int64_t cents = velRoundToCents(value);
    return side && node.GetAttribute(side) == "SOLDE_CREDITEUR" ? -cents : cents;
}

/// The rows of a "balance" element.
inline velFiguresByAccount velTrialBalanceFigures(const wxXmlNode& balance)
{
    velFiguresByAccount figures;
    for (const wxXmlNode* row = balance.GetChildren(); row; row = row->GetNext())
        if (row->GetName() == "compte")
            figures[row->GetAttribute("number")] = {
                velShownCents(*row, "soldeANouveau", "typeSoldeANouveau"),
                velShownCents(*row, "totalDebit"), velShownCents(*row, "totalCredit"),
                velShownCents(*row, "soldeFinal", "typeSoldeFinal")};
    return figures;
}

/// The accounts of a "gl" element, their movements summed from their operations.
inline velFiguresByAccount velLedgerFigures(const wxXmlNode& gl)
{
    velFiguresByAccount figures;
    for (const wxXmlNode* account = gl.GetChildren(); account; account = account->GetNext())
    {
        if (account->GetName() != "compte")
            continue;
        velAccountFigures& each = figures[account->GetAttribute("number")];
        each.opening = velShownCents(*account, "soldeANouveau", "typeSoldeANouveau");
        each.final = velShownCents(*account, "soldeFinal", "typeSoldeFinal");
        for (const wxXmlNode* line = account->GetChildren(); line; line = line->GetNext())
            (line->GetAttribute("mouvementType") == "DEBIT" ? each.debit : each.credit) +=
                velShownCents(*line, "value");
    }
    return figures;
}

/// The module's opening balance and journal entries over the period from start to the end's
/// last instant: the balance and what comes before the start open, what lies within moves;
/// an entry before the opening balance counts for nothing. An account is listed when it moves
/// within the period or opens with a balance.
inline velFiguresByAccount velJournalFigures(velAccounting& module, const wxDateTime& start,
                                             const wxDateTime& end)
{
    velFiguresByAccount figures;
    std::map<wxString, bool> moved;
    const wxXmlNode* balances = module.getDocument()->getBalancesNode();
    for (const wxXmlNode* balance = balances ? balances->GetChildren() : nullptr; balance;
         balance = balance->GetNext())
    {
        if (balance->GetAttribute("realisation") != (module.isForecast() ? "false" : "true"))
            continue;
        for (const wxXmlNode* line = balance->GetChildren(); line; line = line->GetNext())
        {
            std::int64_t cents = 0;
            EXPECT_TRUE(velReadTotalCents(line->GetAttribute("solde"), &cents));
            figures[line->GetAttribute("num")].opening +=
                line->GetName() == "debit" ? cents : -cents;
        }
    }
    const wxDateTime last = velEndOfDay(end);
    for (velJrnCore* page : module.getJournal()->getPages())
        for (size_t i = 0; i < page->getArticles().GetCount(); ++i)
        {
            const velArticle& entry = page->getArticles()[i];
            if (entry.deleted || entry.valueDate.IsLaterThan(last) ||
                entry.valueDate.IsEarlierThan(module.firstBalanceDate()))
                continue;
            const bool within = !entry.valueDate.IsEarlierThan(start);
            for (size_t n = 0; n < entry.mouvements.GetCount(); ++n)
            {
                const velMouvement& line = entry.mouvements[n];
                velAccountFigures& each = figures[line.getNumber()];
                const std::int64_t cents = line.getCents();
                if (!within)
                    each.opening += line.type == 0 ? cents : -cents;
                else
                {
                    (line.type == 0 ? each.debit : each.credit) += cents;
                    moved[line.getNumber()] = true;
                }
            }
        }
    for (auto it = figures.begin(); it != figures.end();)
    {
        velAccountFigures& each = it->second;
        each.final = each.opening + each.debit - each.credit;
        if (each.opening == 0 && !moved[it->first])
            it = figures.erase(it);
        else
            ++it;
    }
    return figures;
}

/// The accounts whose figures differ between the two, one line each; empty when they agree.
inline wxString velFigureDifferences(const velFiguresByAccount& shown,
                                     const velFiguresByAccount& expected)
{
    const auto text = [](const velFiguresByAccount& figures, const wxString& number) {
        const auto it = figures.find(number);
        if (it == figures.end())
            return wxString("absent");
        const velAccountFigures& each = it->second;
        return wxString::Format("opening %lld, debit %lld, credit %lld, final %lld",
                                (long long)each.opening, (long long)each.debit,
                                (long long)each.credit, (long long)each.final);
    };
    std::map<wxString, bool> numbers;
    for (const auto& each : shown)
        numbers[each.first] = true;
    for (const auto& each : expected)
        numbers[each.first] = true;
    wxString differences;
    for (const auto& each : numbers)
    {
        const wxString a = text(shown, each.first), b = text(expected, each.first);
        if (a != b)
            differences << "\n" << each.first << ": " << a << " instead of " << b;
    }
    return differences;
}
