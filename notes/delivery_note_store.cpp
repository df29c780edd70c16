#include "notes/delivery_note_store.h"

#include "app/settings.h"
#include "db/connection.h"
#include "db/refusal_reason.h"
#include "db/statement.h"
#include "platform/gbk.h"

#include <errmsg.h>
#include <mysql.h>

namespace desk {

namespace {

// GET_LOCK names are server-wide and at most 64 characters: the database and the pair are
// hashed into one name, so two accounts on one server never wait for each other. Each value
// enters by its weight under the duplicate test's collation, gbk_chinese_ci, less the weight of
// trailing spaces, which that collation pads with: "RC", "rc" and "rc " weigh the same, so the
// lock serialises exactly the pairs that test treats as equal.
std::string pair_lock_name(MYSQL* connection, const DeliveryNoteHeader& header)
{
    const auto weight = [connection](const std::string& value) {
        return "HEX(TRIM(TRAILING X'20' FROM WEIGHT_STRING(" + string_literal(connection, value) +
               " COLLATE gbk_chinese_ci)))";
    };
    return "CONCAT('desk-note-', MD5(CONCAT_WS(CHAR(1), DATABASE(), " + weight(header.number) + ", " +
           weight(header.customer_code) + ")))";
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

std::string pair_condition(MYSQL* connection, const DeliveryNoteHeader& header)
{
    return gbk("送货单号=") + string_literal(connection, header.number) + gbk(" and 客户代号=") +
           string_literal(connection, header.customer_code);
}

// The duplicate test and the INSERTs, inside the transaction and under the pair's lock.
NoteStoreResult insert_note(MYSQL* connection, const DeliveryNote& note, const std::string& separator)
{
    NoteStoreResult result;
    const std::string test = gbk("SELECT 送货单号 FROM `打印送货单` WHERE ") + pair_condition(connection, note.header);
    if (!run_statement(connection, test))
        return result;
    ResultSet found = store_result(connection);
    if (mysql_errno(connection))
        return result;
    if (found.row_count() != 0)
        return {NoteStoreOutcome::duplicate};
    if (note.lines.empty())
        return {NoteStoreOutcome::no_lines};
    for (const DeliveryNoteLine& line : note.lines) {
        if (!run_statement(connection, insert_statement(connection, note.header, line, separator))) {
            result.failure_reason = refusal_reason(connection);
            return result;
        }
        result.row_ids.push_back(mysql_insert_id(connection));
    }
    result.outcome = NoteStoreOutcome::stored;
    return result;
}

// A COMMIT that failed because the connection went may have been carried out all the same.
bool connection_lost(MYSQL* connection)
{
    const unsigned error = mysql_errno(connection);
    return error == CR_SERVER_LOST || error == CR_SERVER_GONE_ERROR;
}

}  // namespace

NoteStoreResult store_delivery_note(MYSQL* connection, const DeliveryNote& note, const std::string& separator)
{
    if (!connection)
        return {};
    const std::string lock_name = pair_lock_name(connection, note.header);
    if (!take_lock(connection, lock_name))
        return {};

    NoteStoreResult result;
    if (run_statement(connection, "START TRANSACTION")) {
        result = insert_note(connection, note, separator);
        if (result.outcome == NoteStoreOutcome::stored && !run_statement(connection, "COMMIT"))
            result.outcome = connection_lost(connection) ? NoteStoreOutcome::commit_unknown : NoteStoreOutcome::failed;
        if (result.outcome == NoteStoreOutcome::commit_unknown)
            return result;  // the lock went with the connection
        if (result.outcome != NoteStoreOutcome::stored)
            run_statement(connection, "ROLLBACK");
    }
    // The lock goes after the commit, so the next desk's duplicate test sees these rows.
    release_lock(connection, lock_name);
    return result;
}

NoteStoreOutcome settle_lost_commit(const DeliveryNote& note, const std::vector<std::uint64_t>& row_ids)
{
    MYSQL* connection = open_signed_in_connection();
    if (!connection)
        return NoteStoreOutcome::commit_unknown;
    NoteStoreOutcome outcome = NoteStoreOutcome::commit_unknown;
    const std::string lock_name = pair_lock_name(connection, note.header);
    if (!row_ids.empty() && take_lock(connection, lock_name)) {
        std::string ids;
        for (std::uint64_t id : row_ids)
            ids += (ids.empty() ? "" : ",") + std::to_string(id);
        if (run_statement(connection, gbk("SELECT COUNT(*) FROM `打印送货单` WHERE id IN (") + ids + ") AND " +
                                          pair_condition(connection, note.header))) {
            const std::string count = store_result(connection).field(0);
            if (count == std::to_string(row_ids.size()))
                outcome = NoteStoreOutcome::stored;
            else if (count == "0")
                outcome = NoteStoreOutcome::failed;
        }
        release_lock(connection, lock_name);
    }
    mysql_close(connection);
    return outcome;
}

}  // namespace desk
