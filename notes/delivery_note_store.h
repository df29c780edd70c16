#pragma once
#include "notes/delivery_note_records.h"

#include <string>

struct st_mysql;

namespace desk {

enum class NoteStoreOutcome {
    stored,        // every counted line is in the table
    duplicate,     // the pair (送货单号, 客户代号) was stored before; nothing added
    no_lines,      // no counted line; nothing added
    failed,        // a statement failed; nothing of the note is in the table
};

// Stores the note's counted lines on an open GBK connection, all or nothing. Two desks that
// store the same pair at once are serialised by a lock named after the pair, and the duplicate
// test and the INSERTs run as one transaction, so the pair is stored once. The values of each
// INSERT are joined by the separator ("','").
NoteStoreOutcome store_delivery_note(st_mysql* connection, const DeliveryNote& note, const std::string& separator);

}  // namespace desk
