/*
 * Builds each list's column names once, converting the UTF-8 source names to GBK so they match
 * byte for byte the names in a GBK result.
 */
#include "db/column_lists.h"

#include "platform/gbk.h"

namespace desk {

namespace {

ColumnList to_gbk_list(std::initializer_list<const char*> utf8_names)
{
    ColumnList list;
    for (const char* name : utf8_names)
        list.push_back(gbk(name));
    return list;
}

}  // namespace

const ColumnList& note_list_columns()
{
    // The function-local static is built on the first call and then shared by every later call.
    static const ColumnList list = to_gbk_list({"", "送货单号", "送货日期", "客户名称", "客户地址", "单位", "客户代号",
                                                "销售单号", "客户单号", "存货编号", "名称", "数量", "备注", "制表人",
                                                "id"});
    return list;
}

const ColumnList& customer_list_columns()
{
    static const ColumnList list =
        to_gbk_list({"", "客户名称", "客户地址", "联系人", "联系电话", "客户代号", "id"});
    return list;
}

}  // namespace desk
