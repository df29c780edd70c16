#include "notes/delivery_note_store.h"

#include "db/lost_reply.h"
#include "db/named_lock.h"
#include "db/refusal_reason.h"
#include "db/statement.h"
#include "platform/gbk.h"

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

}  // namespace

NoteStoreResult store_delivery_note(MYSQL* connection, const DeliveryNote& note, const std::string& separator)
{
    if (!connection)
        return {};
    const std::string lock_name = pair_lock_name(connection, note.header);
    switch (take_named_lock(connection, lock_name)) {
    case LockTaken::held:
        break;
    case LockTaken::busy:
        return {NoteStoreOutcome::pair_busy};
    case LockTaken::failed:
        return {};
    }

    NoteStoreResult result;
    if (run_statement(connection, "START TRANSACTION")) {
        result = insert_note(connection, note, separator);
        if (result.outcome == NoteStoreOutcome::stored && !run_statement(connection, "COMMIT"))
            result.outcome = reply_lost(connection) ? NoteStoreOutcome::commit_unknown : NoteStoreOutcome::failed;
        if (result.outcome == NoteStoreOutcome::commit_unknown)
            return result;  // the lock went with the connection
        if (result.outcome != NoteStoreOutcome::stored)
            run_statement(connection, "ROLLBACK");
    }
    // The lock goes after the commit, so the next desk's duplicate test sees these rows.
    release_named_lock(connection, lock_name);
    return result;
}

NoteStoreOutcome settle_lost_commit(const DeliveryNote& note, const std::vector<std::uint64_t>& row_ids)
{
    if (row_ids.empty())
        return NoteStoreOutcome::commit_unknown;
    std::string ids;
    for (std::uint64_t id : row_ids)
        ids += (ids.empty() ? "" : ",") + std::to_string(id);
    // The pair's lock, which the lost session held until the server had committed or rolled it
    // back; the note's rows are known by the ids their INSERTs took.
    const Settled settled = settle_lost_reply(
        [&note](MYSQL* connection) { return pair_lock_name(connection, note.header); },
        [&](MYSQL* connection) {
            return settled_by_count(connection,
                                    gbk("SELECT COUNT(*) FROM `打印送货单` WHERE id IN (") + ids + ") AND " +
                                        pair_condition(connection, note.header),
                                    std::to_string(row_ids.size()), "0");
        });
    switch (settled) {
    case Settled::done:
        return NoteStoreOutcome::stored;
    case Settled::not_done:
        return NoteStoreOutcome::failed;
    case Settled::unknown:
        break;
    }
    return NoteStoreOutcome::commit_unknown;
}

}  // namespace desk
