/*
 * Finds the length of a month by asking std::chrono for its last day, after refusing values
 * outside the range.
 */
#include "app/services/Calendar.h"

#include <chrono>
#include <stdexcept>
#include <string>

namespace MirvoLib
{

int Calendar::GetDaysInMonth(int year, int month)
{
    // December 9999 has no following month in the calendar's range.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || (year == 9999 && month == 12))
        throw std::out_of_range("GetDaysInMonth: year " + std::to_string(year) + " month " +
                                std::to_string(month) + " is outside the calendar's range");
    // The leap-year rule comes with the chrono calendar: February has 29 days in 2024 and 2000,
    // but 28 in 1900.
    std::chrono::year_month_day_last last =
        std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last;
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

} // namespace MirvoLib
