#include "masterdata/customer_handlers.h"

#include "db/select_rows.h"
#include "db/statement.h"
#include "platform/gbk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace desk {

const std::string& first_note_number()
{
    static const std::string number = "1800001";
    return number;
}

std::string note_number_after(const std::string& number)
{
    const bool digits_only = !number.empty() && std::all_of(number.begin(), number.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    if (digits_only) {
        // Exact for any length, where a double would lose digits past fifteen.
        std::string next = number.substr(std::min(number.find_first_not_of('0'), number.size() - 1));
        int i = static_cast<int>(next.size()) - 1;
        while (i >= 0 && next[static_cast<std::size_t>(i)] == '9')
            next[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            next.insert(next.begin(), '1');
        else
            ++next[static_cast<std::size_t>(i)];
        return next;
    }
    double value = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(value))
        value = 0;
    value += 1;
    char text[64];
    if (value == std::floor(value) && std::fabs(value) < 1e18)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// The greatest number is taken as a number, not as text: as text "999" would outrank "1000"
// and the next number would repeat one already stored.
std::optional<std::string> next_note_number(const std::string& customer_code)
{
    const std::string statement = gbk("select 送货单号 from 打印送货单   WHERE 客户代号=") + string_literal(customer_code) +
                                  gbk(" order by CAST(送货单号 AS DECIMAL(65,0)) desc, 送货单号 desc limit 1");
    // Only a read that found no number starts the customer at the first one; a failed read is
    // no answer, or the box would show a number already stored.
    const std::optional<ResultSet> result = select_rows(statement);
    if (!result)
        return std::nullopt;
    const std::string greatest = read_field_text(*result, gbk("送货单号"));
    return greatest.empty() ? first_note_number() : note_number_after(greatest);
}

}  // namespace desk
