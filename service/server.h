#pragma once
#include "service/serve_options.h"

namespace desk::service {

// Listens on 127.0.0.1 until SIGTERM, SIGINT or SIGHUP; returns the process's exit code.
int serve(const ServeOptions& options);

}  // namespace desk::service
