/*
 * Writes and reads the note's date text: writing uses one Chinese format, and reading tries that
 * format and then two numeric ones, taking the first that gives a valid day.
 */
#include "notes/delivery_date_text.h"

#include "notes/delivery_note_handlers.h"
#include "platform/controls.h"
#include "platform/gbk.h"

#include <QDateEdit>
#include <QStringList>

namespace desk {

namespace {

const QString& chinese_date_format()
{
    static const QString format = QStringLiteral("yyyy年M月d日");
    return format;
}

}  // namespace

std::string delivery_date_text(const QDate& date)
{
    // An invalid date gives the empty text, not a malformed one.
    if (!date.isValid())
        return {};
    return to_gbk(date.toString(chinese_date_format()));
}

std::string delivery_date_text()
{
    const auto* box = control_as<QDateEdit>(delivery_note_window, "日期框_送货日期");
    // The date part alone: the box's time of day never reaches the text.
    return box ? delivery_date_text(box->dateTime().date()) : std::string();
}

QDate date_from_delivery_text(const std::string& gbk_text)
{
    // Surrounding whitespace is trimmed before any format is tried.
    const QString text = from_gbk(gbk_text).trimmed();
    static const QStringList formats{chinese_date_format(), QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d")};
    for (const QString& format : formats) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return date;
    }
    return {};
}

}  // namespace desk
