#include "report/engine/cups_queue.h"

#include <cups/cups.h>
#include <memory>

namespace gregn6 {

namespace {

// CUPS knows a queue by its name; an instance after the slash is only a set of options.
QByteArray queue_name(const QString& printer_name)
{
    return printer_name.section(QLatin1Char('/'), 0, 0).toUtf8();
}

bool failed(ipp_status_t status)
{
    return status > IPP_STATUS_OK_EVENTS_COMPLETE;
}

}  // namespace

QString cups_queue_refusal(const QString& printer_name)
{
    const QByteArray queue = queue_name(printer_name);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state", "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    // The request is consumed by the call.
    const std::unique_ptr<ipp_t, decltype(&ippDelete)> response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"),
                                                                &ippDelete);
    const QString name = QString::fromUtf8(queue);
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        return QStringLiteral("找不到打印机“%1”，没有打印。请选择其他打印机后再打印。").arg(name);
    if (!response || failed(cupsLastError()))
        return QStringLiteral("无法从打印服务得知打印机“%1”的状态，没有打印。请检查打印服务后再打印。").arg(name);

    // A stopped queue would take the job and hold it, to print whenever it is started again.
    ipp_attribute_t* state = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
    if (state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED)
        return QStringLiteral("打印机“%1”已停止，没有打印。请在打印机恢复后再打印，或者选择其他打印机。").arg(name);
    ipp_attribute_t* accepting = ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (accepting && !ippGetBoolean(accepting, 0))
        return QStringLiteral("打印机“%1”现在不接受打印任务，没有打印。请稍后再打印，或者选择其他打印机。").arg(name);
    return {};
}

QString cups_job_refusal(const QString& printer_name)
{
    if (!failed(cupsLastError()))
        return {};
    return QStringLiteral("打印服务没有接受发往打印机“%1”的打印任务，没有打印。请检查打印机的设置后再打印，"
                          "或者选择其他打印机。")
        .arg(QString::fromUtf8(queue_name(printer_name)));
}

}  // namespace gregn6
