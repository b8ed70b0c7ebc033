#include "velStoredDate.h"

#include "velGlobals.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <unordered_map>

namespace
{
// No local midnight: the day is left to wx.
constexpr long long velIrregularDay = -1;

// Midnights already made, in milliseconds since the epoch, for the zone they were made in.
struct velMidnightCache
{
    std::string zone; // TZ when the midnights were made
    bool zoneSet = false;
    std::unordered_map<int, long long> midnights; // by yyyymmdd

    void follow(const char* tz)
    {
        const bool set = tz != nullptr;
        if (set == zoneSet && (!set || zone == tz))
            return;
        zoneSet = set;
        zone = set ? tz : "";
        midnights.clear();
    }
};

velMidnightCache& velCache()
{
    static velMidnightCache cache;
    return cache;
}

// Reads 1 to width digits as the parser does; false when none is there.
bool velDigits(const wchar_t*& p, const wchar_t* end, int width, int* value)
{
    int n = 0;
    int read = 0;
    while (p != end && read < width && *p >= L'0' && *p <= L'9')
    {
        n = n * 10 + (*p++ - L'0');
        ++read;
    }
    *value = n;
    return read > 0;
}

bool velSkip(const wchar_t*& p, const wchar_t* end, wchar_t c)
{
    if (p == end || *p != c)
        return false;
    ++p;
    return true;
}

// The local midnight of the day in ms, when every time of that day is midnight plus the time
// of day: one offset from UTC from 00:00 to 24:00. A day with a change of offset is irregular.
long long velMakeMidnight(int year, int month, int day)
{
    const wxDateTime midnight(wxDateTime::wxDateTime_t(day), wxDateTime::Month(month - 1), year,
                              0, 0, 0, 0);
    if (!midnight.IsValid())
        return velIrregularDay;
    const long long ms = midnight.GetValue().GetValue();
    if (ms % 1000 != 0)
        return velIrregularDay;
    const time_t start = time_t(ms / 1000);
    struct tm local;
    if (!localtime_r(&start, &local) || local.tm_year != year - 1900 ||
        local.tm_mon != month - 1 || local.tm_mday != day || local.tm_hour != 0 ||
        local.tm_min != 0 || local.tm_sec != 0)
        return velIrregularDay;
    // Offsets change at most once an hour: one look each hour covers the day.
    const long offset = local.tm_gmtoff;
    for (int hour = 1; hour <= 24; ++hour)
    {
        const time_t at = start + time_t(hour) * 3600;
        struct tm later;
        if (!localtime_r(&at, &later) || later.tm_gmtoff != offset)
            return velIrregularDay;
    }
    return ms;
}
} // namespace

bool velParseStoredDateTime(const wxString& text, wxDateTime* date, bool wholeText)
{
    // The common shape is read here; any other text, and any day that wx computes otherwise
    // (out of mktime's years, the first day of 1970, leap seconds, a change of offset), is
    // left to wx.
    const wchar_t* p = text.wc_str();
    const wchar_t* const end = p + text.length();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, milli = 0;
    bool shaped = velDigits(p, end, 4, &year) && velSkip(p, end, L'-') &&
                  velDigits(p, end, 2, &month) && velSkip(p, end, L'-') &&
                  velDigits(p, end, 2, &day) && velSkip(p, end, L' ');
    while (shaped && p != end && *p == L' ')
        ++p;
    shaped = shaped && velDigits(p, end, 2, &hour) && velSkip(p, end, L':') &&
             velDigits(p, end, 2, &minute) && velSkip(p, end, L':') &&
             velDigits(p, end, 2, &second) && velSkip(p, end, L':') &&
             velDigits(p, end, 3, &milli);
    const bool inRange = shaped && year >= 1970 && year <= 2037 && month >= 1 && month <= 12 &&
                         day >= 1 &&
                         day <= wxDateTime::GetNumberOfDays(wxDateTime::Month(month - 1), year) &&
                         !(year == 1970 && month == 1 && day == 1) && hour <= 23 &&
                         minute <= 59 && second <= 59 && (!wholeText || p == end);
    if (inRange)
    {
        velMidnightCache& cache = velCache();
        cache.follow(std::getenv("TZ"));
        const int key = (year * 100 + month) * 100 + day;
        auto found = cache.midnights.find(key);
        if (found == cache.midnights.end())
            found = cache.midnights.emplace(key, velMakeMidnight(year, month, day)).first;
        if (found->second != velIrregularDay)
        {
            const long long seconds = (hour * 60LL + minute) * 60 + second;
            *date = wxDateTime(wxLongLong(found->second + seconds * 1000 + milli));
            return true;
        }
    }
    wxDateTime parsed;
    wxString::const_iterator stop;
    if (!parsed.ParseFormat(text, velDateTimeFormat, &stop) || (wholeText && stop != text.end()))
        return false;
    *date = parsed;
    return true;
}
