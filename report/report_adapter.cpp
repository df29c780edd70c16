/*
 * Wraps the engine's report object for the print, converting each GBK text into the engine's text
 * on the way in and the engine's error text back to GBK. Every engine object fetched by name or
 * through the detail grid is held in an EngineRef, which releases it at the end of its scope. A
 * null object makes the call do nothing.
 */
#include "report/report_adapter.h"

#include "platform/gbk.h"
#include "report/engine_ref.h"

namespace desk {

namespace {

// DetailGrid, then Recordset; the grid goes as soon as it has given the record set.
EngineRef<gregn6::IGRRecordset> recordset_of(gregn6::IGridppReport& report)
{
    // The grid's reference is released when this function returns, after the record set has been
    // taken from it.
    EngineRef<gregn6::IGRDetailGrid> grid(report.DetailGrid());
    if (!grid)
        return {};
    return EngineRef<gregn6::IGRRecordset>(grid->Recordset());
}

}  // namespace

bool ReportAdapter::load_template(std::string_view gbk_template)
{
    // A false return leaves the reason for error_text to give.
    return report_.LoadFromStr(from_gbk(gbk_template));
}

std::string ReportAdapter::error_text() const
{
    return to_gbk(report_.LastError());
}

void ReportAdapter::set_parameter(std::string_view gbk_name, std::string_view gbk_value)
{
    EngineRef<gregn6::IGRParameter> parameter(report_.ParameterByName(from_gbk(gbk_name)));
    if (parameter)
        parameter->SetAsString(from_gbk(gbk_value));
}

void ReportAdapter::prepare_load_data()
{
    report_.PrepareLoadData();
}

void ReportAdapter::append_record()
{
    if (auto recordset = recordset_of(report_))
        recordset->Append();
}

void ReportAdapter::set_field(std::string_view gbk_name, std::string_view gbk_value)
{
    // field is declared outside the block so it outlives the record set and the field list, which
    // are released at the block's end before the value is set.
    EngineRef<gregn6::IGRField> field;
    {
        EngineRef<gregn6::IGRFields> fields;
        if (auto recordset = recordset_of(report_))
            fields = EngineRef<gregn6::IGRFields>(recordset->Fields());
        if (fields)
            field = EngineRef<gregn6::IGRField>(fields->Item(from_gbk(gbk_name)));
    }
    if (field)
        field->SetAsString(from_gbk(gbk_value));
}

void ReportAdapter::post_record()
{
    if (auto recordset = recordset_of(report_))
        recordset->Post();
}

void ReportAdapter::print_preview()
{
    report_.PrintPreview(true);
}

}  // namespace desk
