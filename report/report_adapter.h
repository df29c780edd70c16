#pragma once
// The report engine's operations as the print uses them, on GBK texts. Every engine object a
// step receives is released as soon as the next call has used it; a name the template lacks
// is passed over, so a damaged template never crashes the print.
#include "report/engine/engine_interface.h"

#include <string>
#include <string_view>

namespace desk {

class ReportAdapter {
public:
    // The report object stays owned by its holder.
    explicit ReportAdapter(gregn6::IGridppReport& report) : report_(report) {}

    // False when the engine could not read the template; error_text() tells why (GBK).
    bool load_template(std::string_view gbk_template);
    std::string error_text() const;

    void set_parameter(std::string_view gbk_name, std::string_view gbk_value);
    void prepare_load_data();

    // One record: append_record, then set_field for each field, then post_record.
    void append_record();
    void set_field(std::string_view gbk_name, std::string_view gbk_value);
    void post_record();

    // The modal print preview; returns when the user has closed it.
    void print_preview();

private:
    gregn6::IGridppReport& report_;
};

}  // namespace desk
