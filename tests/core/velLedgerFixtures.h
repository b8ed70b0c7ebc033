// Small builders shared by the ledger account tests.
#pragma once

#include "velConvert.h"
#include "velOperation.h"

#include <initializer_list>

/// A date-time from "%Y-%m-%d %H:%M:%S:%l" text (local time).
inline wxDateTime velAt(const char* text)
{
    return velStringToDate(text);
}

inline wxArrayString velList(std::initializer_list<const char*> items)
{
    wxArrayString list;
    for (const char* item : items)
        list.Add(wxString::FromUTF8(item));
    return list;
}

/// A debit (type 0) or credit (type 1) operation; the record date is the value date.
inline velOperation velOp(int type, const char* date, const char* amount,
                          std::initializer_list<const char*> attributes = {})
{
    return velOperation(type, velAt(date), "label", amount, velAt(date), velList(attributes));
}
