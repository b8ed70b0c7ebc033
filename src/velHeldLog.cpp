/*
 * Holds log messages back. Construction makes the object the active log target and records are
 * kept in order. tell restores the previous target and replays them through it; dropFrom discards
 * records from a mark on.
 */
#include "velHeldLog.h"

#include <algorithm>

velHeldLog::velHeldLog() : m_previous(wxLog::SetActiveTarget(this)) {}

velHeldLog::~velHeldLog()
{
    stop();
}

void velHeldLog::dropFrom(size_t mark)
{
    m_records.resize(std::min(mark, m_records.size()));
}

void velHeldLog::stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    wxLog::SetActiveTarget(m_previous);
}

void velHeldLog::tell()
{
    stop();
    for (const Record& record : m_records)
        wxLog::OnLog(record.level, record.text, record.info);
    m_records.clear();
}

void velHeldLog::DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info)
{
    m_records.push_back({level, text, info});
}
