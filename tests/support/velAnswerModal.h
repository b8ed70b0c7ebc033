// The answer a test gives to a modal dialog that the code under test shows (wx's modal-dialog
// test hooks, wxTEST_DIALOG).
#pragma once

#include <gtest/gtest.h>
#include <wx/testing.h>

#include <functional>

/// Answers a modal dialog of the type in a test: the function acts on it and gives the result
/// of its modal run.
template <class T> class velAnswerModal : public wxExpectModalBase<T, velAnswerModal<T>>
{
public:
    explicit velAnswerModal(std::function<int(T*)> answer) : m_answer(std::move(answer)) {}

protected:
    int OnInvoked(T* dialog) const override { return m_answer(dialog); }

private:
    std::function<int(T*)> m_answer;
};

/// The modal-dialog hook of a test: an expected dialog that does not come, or one that was
/// not expected, fails the test. An unexpected dialog, named in the failure, is answered
/// Cancel at once instead of waiting for a user. Expectations are kept by address: they must
/// outlive it.
class velDialogHook : public wxTestingModalHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        const int answer = wxTestingModalHook::Enter(dialog);
        return answer == wxID_NONE ? int(wxID_CANCEL) : answer;
    }
    void ReportFailure(const wxString& message) override { ADD_FAILURE() << message; }
};
