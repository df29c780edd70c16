#pragma once
// The interface of the report engine module, as the program reaches it late-bound.
// Every object a call gives is owned by the caller and given back with Release().
// Texts cross as Unicode (QString).
#include <QString>

namespace gregn6 {

struct IGRObject {
    virtual void AddRef() = 0;
    virtual void Release() = 0;

protected:
    virtual ~IGRObject() = default;
};

struct IGRField : IGRObject {
    virtual void SetAsString(const QString& value) = 0;
};

struct IGRFields : IGRObject {
    // The field of the edited record by name; null when the template has no such field.
    virtual IGRField* Item(const QString& name) = 0;
};

struct IGRRecordset : IGRObject {
    virtual void Append() = 0;
    virtual IGRFields* Fields() = 0;
    virtual void Post() = 0;
};

struct IGRDetailGrid : IGRObject {
    virtual IGRRecordset* Recordset() = 0;
};

struct IGRParameter : IGRObject {
    virtual void SetAsString(const QString& value) = 0;
};

struct IGridppReport : IGRObject {
    // Replaces the previous template. False, with LastError() telling why, when the text is
    // no template the engine can read.
    virtual bool LoadFromStr(const QString& data) = 0;
    virtual QString LastError() const = 0;
    // Null when the template defines no parameter of that name.
    virtual IGRParameter* ParameterByName(const QString& name) = 0;
    // Empties the record set.
    virtual void PrepareLoadData() = 0;
    // Null when no template is loaded.
    virtual IGRDetailGrid* DetailGrid() = 0;
    // Shows the print preview; with show_modal true it returns when the preview is closed.
    virtual void PrintPreview(bool show_modal) = 0;
    // Renders the loaded report with its data to a PDF file; false with LastError() on failure.
    virtual bool ExportPdf(const QString& path) = 0;
    // The number of pages the loaded report with its data lays out to.
    virtual int PageCount() = 0;
};

}  // namespace gregn6

// The module's exported entry points, looked up by name after dlopen.
extern "C" {
// The class the module implements; "GridppReport" for a report engine.
using gregn6_class_name_fn = const char* (*)();
// A new report object with one reference, owned by the caller.
using gregn6_create_report_fn = gregn6::IGridppReport* (*)();
}
#define GREGN6_CLASS_NAME_SYMBOL "gregn6_class_name"
#define GREGN6_CREATE_REPORT_SYMBOL "gregn6_create_report"
