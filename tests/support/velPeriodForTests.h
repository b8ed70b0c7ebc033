// The tests' one way to set the period's values directly, beside velApplyPeriod: a test sets
// a period as a document of its own would have it, and gives the process's period back after.
#pragma once

#include "velPeriodDates.h"

#include <type_traits>

// The one way into the period's store, which the program does not define.
struct velPeriodForTests
{
    static void set(const velPeriodValues& values) { velPeriodStore::values() = values; }
};

/// Sets every value of the period as given. For tests only: the program sets the period
/// through velApplyPeriod.
inline void velSetPeriodForTests(const velPeriodValues& values)
{
    velPeriodForTests::set(values);
}

/// Sets one value of the period, the others kept.
template <typename T>
void velSetPeriodValue(T velPeriodValues::*member, const typename std::common_type<T>::type& value)
{
    velPeriodValues values = velCurrentPeriodValues();
    values.*member = value;
    velSetPeriodForTests(values);
}

/// Keeps the whole period of the process as it was, and gives it back at the end of the scope.
class velSavedPeriod
{
public:
    velSavedPeriod() : m_saved(velCurrentPeriodValues()) {}
    ~velSavedPeriod() { velSetPeriodForTests(m_saved); }
    velSavedPeriod(const velSavedPeriod&) = delete;
    velSavedPeriod& operator=(const velSavedPeriod&) = delete;

private:
    velPeriodValues m_saved;
};

/// Sets one value of the period for the scope, then gives that value back.
template <typename T>
class velPeriodValueScope
{
public:
    velPeriodValueScope(T velPeriodValues::*member, const T& value)
        : m_member(member), m_saved(velCurrentPeriodValues().*member)
    {
        velSetPeriodValue(member, value);
    }
    ~velPeriodValueScope() { velSetPeriodValue(m_member, m_saved); }
    velPeriodValueScope(const velPeriodValueScope&) = delete;
    velPeriodValueScope& operator=(const velPeriodValueScope&) = delete;

private:
    T velPeriodValues::*m_member;
    T m_saved;
};
