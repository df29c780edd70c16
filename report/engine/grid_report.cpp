/*
 * Carries out the report interface over one shared EngineState. LoadFromStr parses the template
 * and resets the data to its parameter and field names, and the data objects then fill that state.
 * Preview, PDF export and page counting lay the report out afresh from that state on each call. A
 * call that fails puts its reason in last_error for LastError(), and a successful load clears it.
 */
#include "report/engine/grid_report.h"

#include "report/engine/data_objects.h"
#include "report/engine/report_painter.h"
#include "report/engine/report_preview.h"
#include "report/engine/template_loader.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

namespace gregn6 {

GridReport::GridReport() : state_(std::make_shared<EngineState>())
{
    install_font_substitutions();
}

bool GridReport::LoadFromStr(const QString& data)
{
    auto loaded = load_template(data);
    // A failed load leaves no template behind: a print must not show the previous one.
    state_->loaded.reset();
    // With no names allowed, objects handed out for the old template now write nothing.
    state_->data.reset({}, {});
    if (auto* error = std::get_if<LoadError>(&loaded)) {
        state_->last_error = error->message;
        return false;
    }
    state_->loaded = std::move(std::get<ReportTemplate>(loaded));
    const ReportTemplate& report = *state_->loaded;
    // Without a detail grid no field name is allowed, so every field write is dropped.
    state_->data.reset(report.parameters, report.detail_grid ? report.detail_grid->fields : QStringList());
    state_->last_error.clear();
    return true;
}

IGRParameter* GridReport::ParameterByName(const QString& name)
{
    if (!state_->data.has_parameter(name)) {
        state_->last_error = QStringLiteral("模板中没有参数“%1”").arg(name);
        return nullptr;
    }
    return new Parameter(state_, name);
}

void GridReport::PrepareLoadData()
{
    // Parameter values stay; only the records and any unposted record are removed.
    state_->data.clear_records();
}

IGRDetailGrid* GridReport::DetailGrid()
{
    if (!state_->loaded || !state_->loaded->detail_grid) {
        state_->last_error = QStringLiteral("没有载入带明细网格的模板");
        return nullptr;
    }
    return new gregn6::DetailGrid(state_);
}

bool GridReport::has_template()
{
    if (state_->loaded)
        return true;
    state_->last_error = QStringLiteral("没有载入模板");
    return false;
}

ReportLayout GridReport::layout() const
{
    // Requires a loaded template, so callers check has_template first.
    return lay_out_report(*state_->loaded, state_->data, measure_);
}

void GridReport::PrintPreview(bool show_modal)
{
    if (!has_template())
        return;
    // The preview may outlive this object when it is not modal: it keeps what it needs.
    show_print_preview(
        [state = state_, measure = measure_] {
            // The lambda holds its own copy of the shared pointer, and after a failed reload it
            // yields an empty layout instead of the stale one.
            return state->loaded ? lay_out_report(*state->loaded, state->data, measure) : ReportLayout{};
        },
        show_modal);
}

bool GridReport::ExportPdf(const QString& path)
{
    if (!has_template())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        state_->last_error = QStringLiteral("无法写入 %1：%2").arg(path, file.errorString());
        return false;
    }
    const ReportLayout pages = layout();
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("gregn6"));
    use_template_paper(writer, pages);
    QPainter painter;
    if (!painter.begin(&writer)) {
        state_->last_error = QStringLiteral("无法绘制到 %1").arg(path);
        return false;
    }
    paint_report(painter, writer, pages);
    painter.end();
    return true;
}

int GridReport::PageCount()
{
    // The whole report is laid out just to count its pages.
    return has_template() ? int(layout().pages.size()) : 0;
}

}  // namespace gregn6
