#pragma once
#include "notes/delivery_note_records.h"

#include <cstdint>
#include <string>
#include <vector>

struct st_mysql;

namespace desk {

enum class NoteStoreOutcome {
    stored,          // every counted line is in the table
    duplicate,       // the pair (送货单号, 客户代号) was stored before; nothing added
    no_lines,        // no counted line; nothing added
    failed,          // a statement failed; nothing of the note is in the table
    pair_busy,       // another session held the pair past the wait (saving it, or its lost
                     // session not yet ended); nothing added
    commit_unknown,  // the connection went while the COMMIT was under way: stored or not, unknown
};

struct NoteStoreResult {
    NoteStoreOutcome outcome = NoteStoreOutcome::failed;
    std::string failure_reason;         // failed: the field the server refused, when it named one (GBK)
    std::vector<std::uint64_t> row_ids;  // commit_unknown: the ids the note's rows took
};

// Stores the note's counted lines on an open GBK connection, all or nothing. Two desks that
// store the same pair at once are serialised by a lock named after the pair as the duplicate
// test compares it, and the duplicate test and the INSERTs run as one transaction, so the pair
// is stored once. The values of each INSERT are joined by the separator ("','").
NoteStoreResult store_delivery_note(st_mysql* connection, const DeliveryNote& note, const std::string& separator);

// Finds out, for a note whose COMMIT outcome is unknown, whether its rows are in the table:
// stored, failed, or commit_unknown again when it cannot tell. Works on a new connection of
// the signed-in user, under the pair's lock, which the lost session holds until the server has
// committed or rolled it back.
NoteStoreOutcome settle_lost_commit(const DeliveryNote& note, const std::vector<std::uint64_t>& row_ids);

}  // namespace desk
