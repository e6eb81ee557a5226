#include "app/opstart.h"
#include "main/mainform.h"
#include "platform/tapplikation.h"

int main(int argc, char** argv)
{
    TApplikation::forberedProces();
    TApplikation app(argc, argv);
    opretVinduer();
    if (!mainform)
        return 1;
    mainform->show();
    return app.exec();
}
