#pragma once
// What a print fills into a loaded template: parameter values and the detail records.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace gregn6 {

using Record = QHash<QString, QString>;  // field name -> text; a field never set is empty

class ReportData {
public:
    // Starts over for a newly loaded template: no values, no records.
    void reset(const QStringList& parameter_names, const QStringList& field_names);

    bool has_parameter(const QString& name) const { return parameter_names_.contains(name); }
    void set_parameter(const QString& name, const QString& value);
    QString parameter(const QString& name) const { return parameters_.value(name); }

    bool has_field(const QString& name) const { return field_names_.contains(name); }
    // Empties the record set.
    void clear_records();
    // Starts a new record; a record still being edited is posted first, as nothing is lost.
    void append();
    // Writes a field of the record being edited; without one, nothing is written.
    void set_field(const QString& name, const QString& value);
    // Stores the record being edited after the records posted before it.
    void post();
    const std::vector<Record>& records() const { return records_; }

private:
    // Looked up for every value set: hashed, so a template with many names stays quick.
    QSet<QString> parameter_names_;
    QSet<QString> field_names_;
    QHash<QString, QString> parameters_;
    std::vector<Record> records_;
    std::optional<Record> edited_;
};

}  // namespace gregn6
