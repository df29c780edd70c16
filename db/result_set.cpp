/*
 * Owns a client result as a move-only cursor: construction steps to the first row, next_row
 * advances it, and fields come from the current row by index.
 */
#include "db/result_set.h"

#include <mysql.h>
#include <utility>

namespace desk {

ResultSet::ResultSet(st_mysql_res* result) : result_(result)
{
    // A result with rows has its first row current at once.
    next_row();
}

ResultSet::~ResultSet()
{
    if (result_)
        mysql_free_result(result_);
}

ResultSet::ResultSet(ResultSet&& other) noexcept
    : result_(std::exchange(other.result_, nullptr)),
      row_(std::exchange(other.row_, nullptr)),
      lengths_(std::exchange(other.lengths_, nullptr))
{
}

ResultSet& ResultSet::operator=(ResultSet&& other) noexcept
{
    if (this != &other) {
        // row_ and lengths_ point into the old result, so they are replaced along with it.
        if (result_)
            mysql_free_result(result_);
        // The moved-from object is left holding nulls, so only one destructor frees the result.
        result_ = std::exchange(other.result_, nullptr);
        row_ = std::exchange(other.row_, nullptr);
        lengths_ = std::exchange(other.lengths_, nullptr);
    }
    return *this;
}

std::size_t ResultSet::row_count() const
{
    // For a result read row by row, mysql_num_rows counts only the rows fetched so far.
    return result_ ? static_cast<std::size_t>(mysql_num_rows(result_)) : 0;
}

void ResultSet::next_row()
{
    row_ = result_ ? mysql_fetch_row(result_) : nullptr;
    // lengths_ is set whenever row_ is, which field_view relies on.
    lengths_ = row_ ? mysql_fetch_lengths(result_) : nullptr;
}

int ResultSet::column_index(std::string_view gbk_name) const
{
    if (!result_ || gbk_name.empty())
        return -1;
    const unsigned count = mysql_num_fields(result_);
    const MYSQL_FIELD* fields = mysql_fetch_fields(result_);
    for (unsigned i = 0; i < count; ++i)
        if (std::string_view(fields[i].name, fields[i].name_length) == gbk_name)
            return static_cast<int>(i);
    return -1;
}

std::string ResultSet::field(int index) const
{
    return std::string(field_view(index));
}

std::string read_field_text(const ResultSet& result, std::string_view gbk_column_name)
{
    return result.field(result.column_index(gbk_column_name));
}

}  // namespace desk
