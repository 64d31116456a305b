// The process entry: the platform's application main loop, which makes the delegate by
// its class name.
#include "Source/Main/KestoAppDelegate.h"
#include "platform/ui/ApplicationMain.h"

int main(int argc, char** argv)
{
    KestoAppDelegate::registerClass();
    return platform::ApplicationMain(argc, argv, std::nullopt, KestoAppDelegate::className);
}
