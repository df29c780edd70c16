#include "notes/delivery_note_store.h"

#include "app/settings.h"
#include "db/statement.h"
#include "platform/gbk.h"

#include <mysql.h>

namespace desk {

namespace {

// GET_LOCK names are server-wide and at most 64 characters: the database and the pair are
// hashed into one name, so two accounts on one server never wait for each other.
std::string pair_lock_name(MYSQL* connection, const DeliveryNoteHeader& header)
{
    return "CONCAT('desk-note-', MD5(CONCAT_WS(CHAR(1), DATABASE(), " + string_literal(connection, header.number) +
           ", " + string_literal(connection, header.customer_code) + ")))";
}

// Gives true when the lock is held; false when another desk kept it past the wait, or the
// statement failed.
bool take_lock(MYSQL* connection, const std::string& lock_name)
{
    // The wait stays below the client's read time-out, so a busy lock ends as a failure
    // instead of a dropped connection.
    const unsigned timeout = settings().db_timeout_seconds;
    const unsigned wait_seconds = timeout > 2 ? timeout - 2 : 1;
    if (!run_statement(connection, "SELECT GET_LOCK(" + lock_name + ", " + std::to_string(wait_seconds) + ")"))
        return false;
    ResultSet result = store_result(connection);
    return result.field(0) == "1";
}

void release_lock(MYSQL* connection, const std::string& lock_name)
{
    if (run_statement(connection, "SELECT RELEASE_LOCK(" + lock_name + ")"))
        store_result(connection);
}

std::string insert_statement(MYSQL* connection, const DeliveryNoteHeader& h, const DeliveryNoteLine& l,
                             const std::string& separator)
{
    std::string s = gbk("INSERT INTO `打印送货单`(`送货单号`, `送货日期`, `客户名称`, `客户地址`, `单位`, `客户代号`, "
                        "`销售单号`, `客户单号`, `存货编号`, `名称`, `数量`, `备注`, `制表人`) VALUES ('");
    const std::string* values[] = {&h.number,          &h.date,      &h.customer_name,   &h.address, &h.unit,
                                   &h.customer_code,   &l.sales_number, &l.customer_number, &l.item_code,
                                   &l.name,            &l.quantity,  &l.remark,          &h.preparer};
    bool first = true;
    for (const std::string* value : values) {
        if (!first)
            s += separator;
        first = false;
        s += escape_text(connection, *value);
    }
    s += "')";
    return s;
}

// The duplicate test and the INSERTs, inside the transaction and under the pair's lock.
NoteStoreOutcome insert_note(MYSQL* connection, const DeliveryNote& note, const std::string& separator)
{
    const std::string test = gbk("SELECT 送货单号 FROM `打印送货单` WHERE 送货单号=") +
                             string_literal(connection, note.header.number) + gbk(" and 客户代号=") +
                             string_literal(connection, note.header.customer_code);
    if (!run_statement(connection, test))
        return NoteStoreOutcome::failed;
    ResultSet found = store_result(connection);
    if (mysql_errno(connection))
        return NoteStoreOutcome::failed;
    if (found.row_count() != 0)
        return NoteStoreOutcome::duplicate;
    if (note.lines.empty())
        return NoteStoreOutcome::no_lines;
    for (const DeliveryNoteLine& line : note.lines)
        if (!run_statement(connection, insert_statement(connection, note.header, line, separator)))
            return NoteStoreOutcome::failed;
    return NoteStoreOutcome::stored;
}

}  // namespace

NoteStoreOutcome store_delivery_note(MYSQL* connection, const DeliveryNote& note, const std::string& separator)
{
    if (!connection)
        return NoteStoreOutcome::failed;
    const std::string lock_name = pair_lock_name(connection, note.header);
    if (!take_lock(connection, lock_name))
        return NoteStoreOutcome::failed;

    NoteStoreOutcome outcome = NoteStoreOutcome::failed;
    if (run_statement(connection, "START TRANSACTION")) {
        outcome = insert_note(connection, note, separator);
        if (outcome == NoteStoreOutcome::stored && !run_statement(connection, "COMMIT"))
            outcome = NoteStoreOutcome::failed;
        if (outcome != NoteStoreOutcome::stored)
            run_statement(connection, "ROLLBACK");
    }
    // The lock goes after the commit, so the next desk's duplicate test sees these rows.
    release_lock(connection, lock_name);
    return outcome;
}

}  // namespace desk
