#pragma once
// What the CUPS scheduler says of a print queue and of the job Qt hands it. Qt's CUPS printer
// submits the job when its painter ends and drops the scheduler's answer: a queue that refuses
// the job, or is stopped and would only hold it, still looks printed. These ask the scheduler
// (the one Qt's print support talks to) themselves. Each text is Chinese, for the user.
#include <QString>

namespace gregn6 {

// Why the queue of `printer_name` (Qt's name, "queue" or "queue/instance") cannot print a
// job now: gone, stopped, not accepting jobs, or the scheduler not reached. Empty when it can.
QString cups_queue_refusal(const QString& printer_name);

// Why the scheduler refused the job Qt last handed it on this thread (cupsPrintFile); empty
// when it took it. Valid right after the painter on a CUPS printer has ended.
QString cups_job_refusal(const QString& printer_name);

}  // namespace gregn6
