// Program entry: the application, the main window with its start-up sequence, the event loop.
#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "platform/clock.h"
#include "ui/builtin_pictures.h"
#include "ui/main_window.h"
#include "ui/qt_interaction.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(QPixmap::fromImage(ui::programIcon())));
    ui::QtInteraction interaction(
        platform::applicationTitleFromPath(QCoreApplication::applicationFilePath().toStdString()));
    platform::SystemClock clock;
    ui::TMain Main(interaction, clock);
    interaction.setParentWindow(&Main);
    Main.show();
    return app.exec();
}
