#include "masterdata/customer_handlers.h"

#include "db/column_lists.h"
#include "db/connection.h"
#include "db/list_filling.h"
#include "masterdata/customer_list_view.h"
#include "platform/gbk.h"
#include "platform/list_view.h"

#include <QTableView>

namespace desk {

// The newest 5000 customers, highest id first, numbered from 1. No message, not even for an
// empty table; only a failed read is told.
void customer_query_all_clicked()
{
    QTableView* list = customer_list();
    with_list_hidden(list, [list] {
        clear_list(list);
        if (!connect_database())
            return;
        // An empty list after a failed read would pass for a table without customers.
        if (!fill_list_from_statement(list, customer_list_columns(), gbk("select * from 客户资料 order by id desc limit 5000")))
            tell_list_query_failed();
        close_database();
    });
}

}  // namespace desk
