#pragma once
#include <cstddef>
#include <string>
#include <string_view>

struct st_mysql_res;

namespace desk {

// The result of one statement: its rows, their count and a current row, the first when
// stored (or, read row by row, the first read). Owns the client's result and frees it when
// it goes.
class ResultSet {
public:
    explicit ResultSet(st_mysql_res* result = nullptr);
    ~ResultSet();
    ResultSet(ResultSet&& other) noexcept;
    ResultSet& operator=(ResultSet&& other) noexcept;
    ResultSet(const ResultSet&) = delete;
    ResultSet& operator=(const ResultSet&) = delete;

    std::size_t row_count() const;
    void next_row();
    bool has_row() const { return row_ != nullptr; }

    // Index of the column of that (GBK) name, or -1.
    int column_index(std::string_view gbk_name) const;
    // The text of the column in the current row; empty for NULL, a missing column or no row.
    std::string field(int index) const;
    // The same, read in place: valid until the next step. Inline: a list's fill reads every
    // cell through it.
    std::string_view field_view(int index) const
    {
        if (!row_ || index < 0 || !row_[index])
            return {};
        return {row_[index], lengths_[index]};
    }

private:
    st_mysql_res* result_ = nullptr;
    char** row_ = nullptr;
    unsigned long* lengths_ = nullptr;
};

// The named field of the current row as a new text, the empty text when nothing reads.
std::string read_field_text(const ResultSet& result, std::string_view gbk_column_name);

}  // namespace desk
