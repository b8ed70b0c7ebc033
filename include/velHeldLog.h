// Messages held back in the thread that logs them, to be logged later, or dropped.
#pragma once

#include <wx/log.h>
#include <wx/thread.h>

#include <vector>

/// From its making, holds what the calling thread logs: the main thread's messages, or another
/// thread's own.
class velHeldLog : public wxLog
{
public:
    velHeldLog();
    ~velHeldLog() override;

    size_t mark() const { return m_records.size(); }
    void dropFrom(size_t mark);

    /// Gives the thread that made it its own target back; the messages stay held.
    void detach();
    /// Logs the held messages, in their order, to the calling thread's target.
    void replay();
    /// detach, then replay the held messages or drop them.
    void release(bool replay);

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override;

private:
    struct Record
    {
        wxLogLevel level;
        wxString text;
        wxLogRecordInfo info;
    };
    const wxThreadIdType m_thread; // the thread that made it
    const bool m_main;             // that thread is the main thread
    wxLog* m_previous;
    std::vector<Record> m_records;
    bool m_detached = false;
};
