#include "notes/save_delivery_note.h"

#include "app/program_state.h"
#include "db/connection.h"
#include "notes/delivery_note_store.h"
#include "notes/line_grid.h"
#include "platform/gbk.h"
#include "platform/messages.h"

namespace desk {

void save_delivery_note()
{
    const DeliveryNote note = read_delivery_note();
    if (!connect_database())
        return;
    const NoteStoreOutcome outcome =
        store_delivery_note(program_state().database_connection, note, program_state().value_separator);
    close_database();

    switch (outcome) {
    case NoteStoreOutcome::stored:
        show_message(gbk("保存成功！"));
        break;
    case NoteStoreOutcome::duplicate:
        show_message(gbk("重复的单号，无法重复保存！请新增"));
        break;
    case NoteStoreOutcome::failed:
        show_message(gbk("保存失败！"));
        break;
    case NoteStoreOutcome::no_lines:
        break;
    }
}

}  // namespace desk
