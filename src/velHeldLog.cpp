#include "velHeldLog.h"

#include <wx/thread.h>

#include <algorithm>

namespace
{
// The calling thread's target: the main thread's, or another thread's own.
wxLog* velSetThreadLog(bool main, wxLog* target)
{
    return main ? wxLog::SetActiveTarget(target) : wxLog::SetThreadActiveTarget(target);
}
} // namespace

velHeldLog::velHeldLog()
    : m_thread(wxThread::GetCurrentId()), m_main(wxThread::IsMain()),
      m_previous(velSetThreadLog(m_main, this))
{
}

velHeldLog::~velHeldLog()
{
    detach();
}

void velHeldLog::dropFrom(size_t mark)
{
    m_records.resize(std::min(mark, m_records.size()));
}

void velHeldLog::detach()
{
    if (m_detached)
        return;
    m_detached = true;
    // Another thread's target is its own: once that thread has gone, there is nothing to give.
    if (wxThread::GetCurrentId() == m_thread)
        velSetThreadLog(m_main, m_previous);
}

void velHeldLog::replay()
{
    for (const Record& record : m_records)
        wxLog::OnLog(record.level, record.text, record.info);
    m_records.clear();
}

void velHeldLog::release(bool replayHeld)
{
    detach();
    if (replayHeld)
        replay();
    m_records.clear();
}

void velHeldLog::DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info)
{
    m_records.push_back({level, text, info});
}
