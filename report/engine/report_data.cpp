/*
 * Holds at most one record being edited: append posts it and opens a new empty one, and post moves
 * it behind the earlier records.
 */
#include "report/engine/report_data.h"

namespace gregn6 {

void ReportData::reset(const QStringList& parameter_names, const QStringList& field_names)
{
    parameter_names_ = QSet<QString>(parameter_names.begin(), parameter_names.end());
    field_names_ = QSet<QString>(field_names.begin(), field_names.end());
    parameters_.clear();
    clear_records();
}

void ReportData::set_parameter(const QString& name, const QString& value)
{
    // Names outside the template are ignored without error.
    if (has_parameter(name))
        parameters_.insert(name, value);
}

void ReportData::clear_records()
{
    records_.clear();
    // A record that was never posted is discarded too.
    edited_.reset();
}

void ReportData::append()
{
    post();
    edited_ = Record{};
}

void ReportData::set_field(const QString& name, const QString& value)
{
    // Writes made before append, or after post, are dropped.
    if (edited_ && has_field(name))
        edited_->insert(name, value);
}

void ReportData::post()
{
    if (!edited_)
        return;
    records_.push_back(std::move(*edited_));
    edited_.reset();
}

}  // namespace gregn6
