#pragma once
#include <string>
#include <vector>

namespace desk {

// Entry k (from 0 here) names the result column that fills list column k; the first entry
// is empty, so list column 0 gets the empty text until the caller numbers the lines.
using ColumnList = std::vector<std::string>;  // GBK names

const ColumnList& note_list_columns();      // 15 entries: "", 13 columns of 打印送货单, id
const ColumnList& customer_list_columns();  // 7 entries: "", 5 columns of 客户资料, id

}  // namespace desk
