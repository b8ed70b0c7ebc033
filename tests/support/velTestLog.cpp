/*
 * Captures the level and text of each wx log record while installed, with the log level raised to
 * the maximum so that no record is filtered out, and prints records and wx strings readably in
 * gtest failures.
 */
#include "velTestLog.h"

void PrintTo(const velLogRecord& record, std::ostream* os)
{
    *os << "{level " << record.level << ", ";
    PrintTo(record.text, os);
    *os << "}";
}

void PrintTo(const wxString& text, std::ostream* os)
{
    *os << '"' << text.utf8_str().data() << '"';
}

velTestLog::velTestLog() : m_previousLevel(wxLog::GetLogLevel())
{
    wxLog::SetLogLevel(wxLOG_Max);
    // Keeps the previous target, which the destructor reinstates.
    m_previous = wxLog::SetActiveTarget(this);
}

velTestLog::~velTestLog()
{
    wxLog::SetActiveTarget(m_previous);
    wxLog::SetLogLevel(m_previousLevel);
}

std::vector<wxString> velTestLog::texts(wxLogLevel level) const
{
    std::vector<wxString> result;
    for (const auto& record : m_records)
        if (record.level == level)
            result.push_back(record.text);
    return result;
}

void velTestLog::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&)
{
    m_records.push_back({level, msg});
}
