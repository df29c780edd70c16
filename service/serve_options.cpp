/*
 * Parses the serve command's arguments into ServeOptions and holds their usage text. The generic
 * argument reader first splits the words into named options; each option is then checked and
 * stored in turn. Numbers go through a range check that also writes the error message. The forum
 * list and the scramble factor start from defaults that options replace. The certificate and key
 * are checked as required only after every option has been read.
 */
#include "service/serve_options.h"

#include "app/settings.h"
#include "service/command_line.h"

namespace desk::service {

const char* const serve_usage =
    "desk_service [serve] --cert FILE --key FILE [options]\n"
    "  HTTPS on 127.0.0.1: /demo/dayin.php (sign-in), /forum.php, /demo/ and /.\n"
    "  --port N               port to listen on (default 8443; 0 picks a free one)\n"
    "  --port-file FILE       write the port to FILE once the service listens\n"
    "  --accounts FILE        the accounts file (see add-account); without it every sign-in is refused\n"
    "  --scramble-factor N    six-digit factor of the reply (default: the build's)\n"
    "  --forum-version X      version announced on /forum.php as 【版本号X】 (default 1.1);\n"
    "                         give it again for further announcements after the first\n"
    "  --no-forum-version     a forum page without any version\n"
    "  --delay-ms N           wait N milliseconds before every answer (a slow service)\n"
    "  --sign-in-status N     answer every sign-in with HTTP status N (a failing service)\n"
    "  --sign-in-bytes N      answer every sign-in with N digits, streamed without a length\n"
    "                         (an oversized or, for a huge N, endless reply)\n"
    "  --record-sign-ins FILE FOR TESTS ONLY: append each sign-in's account and PASSWORD as\n"
    "                         received (hexadecimal) to FILE. This writes passwords to disk;\n"
    "                         never use it with real accounts.\n";

bool read_serve_options(const std::vector<std::string>& args, ServeOptions& options, std::string& error)
{
    // The first list holds the options that take a value, the second the flag that takes none.
    const Arguments parsed = read_arguments(
        args,
        {"--cert", "--key", "--port", "--port-file", "--accounts", "--scramble-factor", "--forum-version",
         "--delay-ms", "--sign-in-status", "--sign-in-bytes", "--record-sign-ins"},
        {"--no-forum-version"});
    if (!parsed.error.empty()) {
        error = parsed.error;
        return false;
    }
    // Set before the loop so that a --scramble-factor option overrides the build's value.
    options.scramble_factor = settings().scramble_factor;
    bool versions_given = false;
    for (const auto& [name, value] : parsed.options) {
        long number = 0;
        // Parses value into number within [low, high]; on failure it sets an error naming the
        // option and its range, for example "--port takes a number from 0 to 65535".
        const auto number_in = [&](long low, long high) {
            if (read_number(value, low, high, number))
                return true;
            error = name + " takes a number from " + std::to_string(low) + " to " + std::to_string(high);
            return false;
        };
        if (name == "--cert") {
            options.certificate_file = value;
        } else if (name == "--key") {
            options.key_file = value;
        } else if (name == "--port") {
            if (!number_in(0, 65535))
                return false;
            options.port = static_cast<int>(number);
        } else if (name == "--port-file") {
            options.port_file = value;
        } else if (name == "--accounts") {
            options.accounts_file = value;
        } else if (name == "--scramble-factor") {
            if (!number_in(100000, 999999))
                return false;
            options.scramble_factor = static_cast<std::int32_t>(number);
        } else if (name == "--forum-version" || name == "--no-forum-version") {
            // The first forum option of either kind drops the default "1.1", and later ones
            // append. So "--no-forum-version --forum-version 2.0" leaves just "2.0", and
            // "--no-forum-version" alone leaves an empty list.
            if (!versions_given)
                options.forum_versions.clear();
            versions_given = true;
            if (name == "--forum-version")
                options.forum_versions.push_back(value);
        } else if (name == "--delay-ms") {
            if (!number_in(0, 600000))
                return false;
            options.delay_ms = number;
        } else if (name == "--sign-in-status") {
            if (!number_in(100, 599))
                return false;
            options.sign_in_status = static_cast<int>(number);
        } else if (name == "--sign-in-bytes") {
            // The upper bound of 2^50 digits is large enough to act as an endless reply.
            if (!number_in(0, 1L << 50))
                return false;
            options.sign_in_bytes = number;
        } else if (name == "--record-sign-ins") {
            options.record_file = value;
        }
    }
    // Checked after the loop because the two files may be given in any position.
    if (options.certificate_file.empty() || options.key_file.empty()) {
        error = "--cert and --key are required";
        return false;
    }
    return true;
}

}  // namespace desk::service
