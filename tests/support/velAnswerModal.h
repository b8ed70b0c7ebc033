// The answer a test gives to a modal dialog that the code under test shows (wx's modal-dialog
// test hooks, wxTEST_DIALOG).
#pragma once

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
