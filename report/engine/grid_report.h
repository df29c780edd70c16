#pragma once
#include "report/engine/engine_interface.h"
#include "report/engine/engine_state.h"
#include "report/engine/ref_counted.h"
#include "report/engine/report_layout.h"
#include "report/engine/text_measure.h"

namespace gregn6 {

// The report object: a loaded template, its data, and the ways out (preview, PDF).
class GridReport final : public RefCounted<IGridppReport> {
public:
    GridReport();

    bool LoadFromStr(const QString& data) override;
    QString LastError() const override { return state_->last_error; }
    IGRParameter* ParameterByName(const QString& name) override;
    void PrepareLoadData() override;
    IGRDetailGrid* DetailGrid() override;
    void PrintPreview(bool show_modal) override;
    bool ExportPdf(const QString& path) override;
    int PageCount() override;

private:
    // False with LastError set when there is nothing to lay out.
    bool has_template();
    ReportLayout layout() const;

    SharedState state_;
    TextMeasure measure_;
};

}  // namespace gregn6
