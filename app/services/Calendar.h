#pragma once

namespace MirvoLib
{

/// Dates of the Gregorian calendar, years 1 to 9999.
class Calendar
{
public:
    /// Days of `month` (1..12) of the Gregorian `year` (1..9999); throws std::out_of_range otherwise.
    static int GetDaysInMonth(int year, int month);
};

} // namespace MirvoLib
