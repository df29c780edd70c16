/*
 * Entry point: start_program runs everything and gives the exit status.
 */
#include "app/start_program.h"

int main()
{
    return desk::start_program();
}
