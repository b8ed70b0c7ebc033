// A log target that holds what is logged from its making until it is known whether, or when,
// it should be said.
#pragma once

#include <wx/log.h>

#include <vector>

class velHeldLog : public wxLog
{
public:
    /// Becomes the active target; the one it replaces is given back by stop().
    velHeldLog();
    /// Gives the target back; what is still held is dropped.
    ~velHeldLog() override;
    velHeldLog(const velHeldLog&) = delete;
    velHeldLog& operator=(const velHeldLog&) = delete;

    /// How many records are held: a mark to drop back to.
    size_t mark() const { return m_records.size(); }
    /// Drops the records held since the mark.
    void dropFrom(size_t mark);
    /// Gives the target back; the records stay held.
    void stop();
    /// Gives the target back and says the held records to it.
    void tell();

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override;

private:
    struct Record
    {
        wxLogLevel level;
        wxString text;
        wxLogRecordInfo info;
    };
    wxLog* m_previous;
    std::vector<Record> m_records;
    bool m_stopped = false;
};
