# The local HTTPS service: set-up of its CA and certificate, its accounts and its demo account.
# (filled in with the service)
service_start() { :; }
service_stop() { :; }
