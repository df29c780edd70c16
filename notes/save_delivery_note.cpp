/*
 * Saves the note the window shows. It reads the note, stores it on the program's connection and
 * closes that connection. When the commit's outcome is unknown, it settles it; then it tells the
 * user the result.
 */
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
    NoteStoreResult result =
        store_delivery_note(program_state().database_connection, note, program_state().value_separator);
    // Closed before settling: settle_lost_commit works on a connection of its own.
    close_database();
    // The COMMIT may have been carried out although its reply never came: ask the server
    // before telling the user either way.
    if (result.outcome == NoteStoreOutcome::commit_unknown)
        result.outcome = settle_lost_commit(note, result.row_ids);

    switch (result.outcome) {
    case NoteStoreOutcome::stored:
        show_message(gbk("保存成功！"));
        break;
    case NoteStoreOutcome::duplicate:
        show_message(gbk("重复的单号，无法重复保存！请新增"));
        break;
    case NoteStoreOutcome::failed:
        // failure_reason is empty unless the server named a field.
        show_message(gbk("保存失败！") + result.failure_reason);
        break;
    case NoteStoreOutcome::pair_busy:
        show_message(gbk("此单号正在别处保存或刚刚保存过，现在无法保存！请稍后在查询窗口中查看此单号，确认没有再重新保存"));
        break;
    case NoteStoreOutcome::commit_unknown:
        show_message(gbk("与服务器的连接中断，无法确认是否已保存！请稍后在查询窗口中查看此单号"));
        break;
    // With no counted line nothing was stored, and no message is shown.
    case NoteStoreOutcome::no_lines:
        break;
    }
}

}  // namespace desk
