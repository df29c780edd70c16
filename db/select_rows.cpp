#include "db/select_rows.h"

#include "db/statement.h"

namespace desk {

std::optional<ResultSet> select_rows(std::string_view statement)
{
    if (!run_statement(statement))
        return std::nullopt;
    ResultSet result = store_result();
    if (last_error_number() != 0)
        return std::nullopt;
    return result;
}

}  // namespace desk
