#include "notes/note_search_columns.h"

#include "db/column_lists.h"
#include "platform/gbk.h"

namespace desk {

std::optional<std::string> note_search_column(const std::string& gbk_text)
{
    if (gbk_text.empty())
        return std::nullopt;
    // The list view's column list names every column of the table once, after its empty
    // first entry. Compared as Unicode: folding GBK bytes would touch trail bytes too.
    const QString wanted = from_gbk(gbk_text);
    for (const std::string& name : note_list_columns())
        if (!name.empty() && wanted.compare(from_gbk(name), Qt::CaseInsensitive) == 0)
            return name;
    return std::nullopt;
}

}  // namespace desk
