// The process entry: the application delegate runs the start-up and the loop.
#include "app/AppDelegate.h"

int main(int argc, char **argv)
{
    return AppDelegate::run(argc, argv, [] {});
}
