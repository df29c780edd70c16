#pragma once
#include <QDate>
#include <string>

namespace desk {

// The note's date as one text form everywhere it is shown, stored, printed and read back:
// the day as a Chinese reader finds it on a printed note, "2026年12月14日" (GBK; no leading
// zeros, no time of day).
std::string delivery_date_text(const QDate& date);

// The date of the delivery-note window's date box 日期框_送货日期 in that form; the empty
// text when the window is not open.
std::string delivery_date_text();

// The day a stored date text names: the form above (leading zeros allowed), and also
// "2026-12-14" and "2026/12/14". An invalid QDate for any other text.
QDate date_from_delivery_text(const std::string& gbk_text);

}  // namespace desk
