/*
 * Builds a grant's plain text by joining the database fields between fixed markers, and checks
 * that each field can be recovered from that text. The GBK markers are function-local statics,
 * built on first use.
 */
#include "service/grant_text.h"

#include "platform/gbk.h"
#include "service/accounts.h"

#include <array>

namespace desk::service {

namespace {

const std::string& host_marker() { static const std::string m = gbk("服务器"); return m; }
const std::string& name_marker() { static const std::string m = gbk("数据库名"); return m; }
const std::string& password_marker() { static const std::string m = gbk("密码"); return m; }
const std::string name_end = "45689324";
const std::string password_end = "5236";

}  // namespace

std::string grant_text(const Account& account)
{
    return host_marker() + account.database_host + name_marker() + account.database_name + name_end +
           password_marker() + account.database_password + password_end;
}

std::optional<std::string> marker_inside(const std::string& gbk_text)
{
    // The markers are tried in this order, and the first one found is returned, not the one that
    // occurs first in the text.
    for (const std::string* marker : {&host_marker(), &name_marker(), &name_end, &password_marker(), &password_end})
        if (gbk_text.find(*marker) != std::string::npos)
            return *marker;
    return std::nullopt;
}

std::optional<std::string> unsendable_field(const Account& account)
{
    struct Field {
        const char* what;
        const std::string& value;
        const std::string& end;
    };
    // Each field is paired with the marker that follows it in grant_text, which is where reading
    // that field stops.
    const std::array<Field, 3> fields{{{"the database host", account.database_host, name_marker()},
                                       {"the database name", account.database_name, name_end},
                                       {"the database password", account.database_password, password_end}}};
    for (const Field& field : fields) {
        if (field.value.find('\0') != std::string::npos)
            return std::string(field.what) + " holds a zero byte, which the sign-in reply cannot carry";
        if (const auto marker = marker_inside(field.value))
            return std::string(field.what) + " holds \"" + gbk_to_utf8(*marker) +
                   "\", which the sign-in reply uses as a marker";
        // With the end marker appended, the search for it must land exactly at the field's size.
        // For "ab4568932" followed by "45689324", the search finds it at 2, not 9, so the field is
        // refused.
        if ((field.value + field.end).find(field.end) != field.value.size())
            return std::string(field.what) + " ends with the beginning of \"" + gbk_to_utf8(field.end) +
                   "\", the marker that follows it in the sign-in reply";
    }
    return std::nullopt;
}

}  // namespace desk::service
