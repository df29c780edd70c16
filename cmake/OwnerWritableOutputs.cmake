# The desk refuses to start or load a program or module beside it that its group or others
# could write (platform/file_trust). The linker leaves its output as the umask says, which on
# many desktops (umask 002) is group-writable: every program and module the desk runs from its
# run directory is made writable by its owner only once it is built.
function(desk_owner_writable_only target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND chmod go-w $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()
