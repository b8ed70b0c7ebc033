/*
 * Keeps the state that posting runs share: a stale flag raised together with a request to each
 * registered view, per-entry 64-bit prints looked up by entry, the touched entries and a
 * walk-everything flag, and the three period starts recorded so periodMoved can tell when any of
 * them has changed since.
 */
#include "veljournal/velPostingState.h"

#include "velGlobals.h"
#include "velPeriodDates.h"

namespace
{
// Two invalid dates count as the same; a valid and an invalid one never do.
bool velSameInstant(const wxDateTime& a, const wxDateTime& b)
{
    return a.IsValid() == b.IsValid() && (!a.IsValid() || a.IsEqualTo(b));
}
} // namespace

void velPostingState::figuresChanged()
{
    m_dataStale = true;
    for (velShownMark* view : m_views)
        view->askAgain();
}

bool velPostingState::periodMoved() const
{
    return !velSameInstant(m_bounds[0], velExerciseStart()) ||
           !velSameInstant(m_bounds[1], velPreviousExerciseStart()) ||
           !velSameInstant(m_bounds[2], velPreviousExercise2Start());
}

const std::uint64_t* velPostingState::printOf(const velArticle* entry) const
{
    const auto found = m_prints.find(entry);
    return found == m_prints.end() ? nullptr : &found->second;
}

void velPostingState::changesTaken()
{
    m_touched.clear();
    m_walkAll = false;
}

void velPostingState::wholePostingStarted(size_t count)
{
    m_prints.clear();
    m_prints.reserve(count);
}

// These must be the same three bounds, in the same slots, that periodMoved compares.
void velPostingState::recordPeriod()
{
    m_bounds[0] = velExerciseStart();
    m_bounds[1] = velPreviousExerciseStart();
    m_bounds[2] = velPreviousExercise2Start();
}
