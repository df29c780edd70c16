#pragma once
// The print preview's tool bar tells only what prints. The template fixes the paper, so the
// orientation buttons show the orientation of the page and take no press (a press would turn
// the page, and the next painting would turn it back). Qt's page setup is not for a file
// printer, which the preview has where no printer is installed: it is not offered then.

class QPrintPreviewDialog;

namespace gregn6 {

// To be run when the preview opens and whenever its pages or its printer may have changed.
void show_true_preview_tool_bar(QPrintPreviewDialog& preview);

}  // namespace gregn6
