// A log target that records the level and text of every record, so that no message box opens
// during a test and tests can check the exact messages. Installed for its lifetime.
#pragma once

#include <wx/log.h>

#include <ostream>
#include <vector>

struct velLogRecord
{
    wxLogLevel level;
    wxString text;
    bool operator==(const velLogRecord& other) const
    {
        return level == other.level && text == other.text;
    }
};

void PrintTo(const velLogRecord& record, std::ostream* os);
/// Test failures print wx strings as text.
void PrintTo(const wxString& text, std::ostream* os);

class velTestLog : public wxLog
{
public:
    velTestLog();
    ~velTestLog() override;
    velTestLog(const velTestLog&) = delete;
    velTestLog& operator=(const velTestLog&) = delete;

    const std::vector<velLogRecord>& records() const { return m_records; }
    /// The records of one level, in order.
    std::vector<wxString> texts(wxLogLevel level) const;
    void clear() { m_records.clear(); }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    std::vector<velLogRecord> m_records;
    wxLog* m_previous;
    wxLogLevel m_previousLevel;
};
