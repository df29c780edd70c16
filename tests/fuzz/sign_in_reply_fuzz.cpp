// The sign-in reply: any body decodes without harm, and the field round trip holds: whatever
// the service agrees to hand out, the program reads back as the very same three fields.
#include "app/login/scrambler.h"
#include "app/login/sign_in_reply.h"
#include "service/accounts.h"
#include "service/grant_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::int32_t factor = 372519;

desk::FetchResult answer(std::string body)
{
    desk::FetchResult r;
    r.reached = true;
    r.status = 200;
    r.body = std::move(body);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The whole input as a body, as it arrived and as the decoded text of a scrambled one.
    (void)desk::decode_sign_in_reply(answer(std::string(input)), factor);
    const desk::SignInReply reply = desk::decode_sign_in_reply(answer(desk::scramble_text(input, factor, factor)), factor);
    if (!reply.granted && !reply.server_host.empty())
        __builtin_trap();

    // Host, name and password split at the first two zero bytes.
    const std::size_t a = input.find('\0');
    const std::size_t b = a == std::string_view::npos ? a : input.find('\0', a + 1);
    desk::service::Account account;
    account.database_host = std::string(input.substr(0, a));
    account.database_name = a == std::string_view::npos ? "" : std::string(input.substr(a + 1, b - a - 1));
    account.database_password = b == std::string_view::npos ? "" : std::string(input.substr(b + 1));
    if (desk::service::unsendable_field(account))
        return 0;
    const std::string body = desk::scramble_text(desk::service::grant_text(account), factor, factor);
    const desk::SignInReply back = desk::decode_sign_in_reply(answer(body), factor);
    if (!back.granted || back.server_host != account.database_host || back.database_name != account.database_name ||
        back.database_password != account.database_password)
        __builtin_trap();
    return 0;
}
