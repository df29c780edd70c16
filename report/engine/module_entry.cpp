/*
 * The module's two entry points; the caller owns the report and releases it.
 */
#include "report/engine/grid_report.h"
#include "report/engine/module_exports.h"

GREGN6_EXPORT const char* gregn6_class_name()
{
    return "GridppReport";
}

GREGN6_EXPORT gregn6::IGridppReport* gregn6_create_report()
{
    return new gregn6::GridReport();
}
